// Which actions a provider offers for each kind of source, in which order, and how the
// offer follows a source that changes.
#include <Zelq/Actions/Action.h>
#include <Zelq/Actions/ContactSourceComposite.h>
#include <Zelq/Actions/Provider.h>
#include <Zelq/Contacts/IContact.h>

#include <QAbstractItemModelTester>
#include <QAction>
#include <QPointer>
#include <QSignalSpy>
#include <QTest>

using Zelq::Actions::Action;
using Zelq::Actions::ActionData;
using Zelq::Actions::Provider;
using Zelq::Actions::Source;

namespace {

// A source of one type, standing for a conversation or the program's own menus.
class TypedSource : public Source
{
public:
    explicit TypedSource(Type type) : m_Type(type) {}
    QList<ActionData> getActions() override { return {}; }
    Type getSourceType() const override { return m_Type; }
    void change() { emit actionsChanged(); }

private:
    Type m_Type;
};

QList<int> offered(const Provider& provider)
{
    QList<int> ids;
    for (int row = 0; row < provider.rowCount(); ++row)
        ids << provider.actionAt(row)->getId();
    return ids;
}

QList<Action::Id> ids(const QList<int>& numbers)
{
    QList<Action::Id> result;
    for (int number : numbers)
        result << Action::Id(number);
    return result;
}

// Chat, audio call, park, copy number, end all calls, pull call.
const QList<int> kAccepted = {3, 4, 25, 15, 31, 28};

} // namespace

class TestProviderSources : public QObject
{
    Q_OBJECT

    Zelq::Contacts::IContact m_Ines;
    Zelq::Contacts::IContact m_Hugo;
    TypedSource m_Conversation{Source::ActiveComms};
    TypedSource m_Menus{Source::MenuActions};

    Source* make(const QString& kind, Zelq::Actions::ContactSourceComposite& selection)
    {
        if (kind == QLatin1String("person"))
            return &m_Ines;
        if (kind == QLatin1String("conversation"))
            return &m_Conversation;
        if (kind == QLatin1String("menus"))
            return &m_Menus;
        if (kind == QLatin1String("two people"))
            selection.addSources({&m_Ines, &m_Hugo});
        if (kind == QLatin1String("person and conversation"))
            selection.addSources({&m_Ines, &m_Conversation});
        return kind == QLatin1String("none") ? nullptr : &selection;
    }

private slots:
    // Each source offers the accepted actions that make sense for it, in the accepted order.
    void offerPerSource_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QList<int>>("expected");
        QTest::newRow("no source yet") << "none" << kAccepted;
        QTest::newRow("a person") << "person" << QList<int>{3, 4, 15};
        QTest::newRow("a conversation") << "conversation" << QList<int>{3, 4, 25, 31};
        QTest::newRow("the program's menus") << "menus" << kAccepted;
        QTest::newRow("an empty selection") << "empty selection" << kAccepted;
        QTest::newRow("two people") << "two people" << QList<int>{3, 4, 15};
        QTest::newRow("a person and a conversation") << "person and conversation" << QList<int>{3, 4};
    }
    void offerPerSource()
    {
        QFETCH(QString, kind);
        QFETCH(QList<int>, expected);
        Zelq::Actions::ContactSourceComposite selection(nullptr);
        Provider provider;
        QAbstractItemModelTester tester(&provider, QAbstractItemModelTester::FailureReportingMode::QtTest);
        provider.setAcceptedActions(ids(kAccepted), false);
        provider.setActionSource(make(kind, selection));
        QCOMPARE(offered(provider), expected);
        for (int id : kAccepted)
            QCOMPARE(provider.getActionById(Action::Id(id)) != nullptr, expected.contains(id));
    }

    // Delete Contact is offered for one person; a selection of several is deleted as a whole by
    // the program's Delete Contacts. Set as Favorite goes to every person selected.
    void deleteContactForOnePerson_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QList<int>>("expected");
        QTest::newRow("a person") << "person" << QList<int>{16, 24};
        QTest::newRow("two people") << "two people" << QList<int>{16};
    }
    void deleteContactForOnePerson()
    {
        QFETCH(QString, kind);
        QFETCH(QList<int>, expected);
        Zelq::Actions::ContactSourceComposite selection(nullptr);
        Provider provider;
        QAbstractItemModelTester tester(&provider, QAbstractItemModelTester::FailureReportingMode::QtTest);
        provider.setAcceptedActions(ids({16, 24}), false);
        provider.setActionSource(make(kind, selection));
        QCOMPARE(offered(provider), expected);
    }

    // Without accepted ids a provider offers what its source offers, and nothing unbound or
    // over an empty selection.
    void everythingTheSourceOffers()
    {
        Zelq::Actions::ContactSourceComposite selection(nullptr);
        Provider provider;
        QAbstractItemModelTester tester(&provider, QAbstractItemModelTester::FailureReportingMode::QtTest);
        QCOMPARE(provider.rowCount(), 0);
        provider.setActionSource(&selection);
        QCOMPARE(provider.rowCount(), 0);
        provider.setActionSource(&m_Ines);
        for (int id : {3, 4, 5, 7, 8, 12, 15, 16, 18, 20, 24})
            QVERIFY2(provider.getActionById(Action::Id(id)), qPrintable(QString::number(id)));
        for (int id : {25, 28, 31, 32, 33, 34, 41})
            QVERIFY2(!provider.getActionById(Action::Id(id)), qPrintable(QString::number(id)));
        provider.setActionSource(nullptr);
        QCOMPARE(provider.rowCount(), 0);
    }

    // A selection that grows and shrinks changes the offer; the accepted order holds throughout.
    void offerFollowsTheSelection()
    {
        Zelq::Actions::ContactSourceComposite selection(nullptr);
        Provider provider;
        QAbstractItemModelTester tester(&provider, QAbstractItemModelTester::FailureReportingMode::QtTest);
        provider.setAcceptedActions(ids(kAccepted), false);
        provider.setActionSource(&selection);
        QCOMPARE(offered(provider), kAccepted);
        selection.addSource(&m_Conversation, true);
        QCOMPARE(offered(provider), (QList<int>{3, 4, 25, 31}));
        selection.addSource(&m_Ines, true);
        QCOMPARE(offered(provider), (QList<int>{3, 4}));
        selection.removeSource(&m_Conversation, true);
        QCOMPARE(offered(provider), (QList<int>{3, 4, 15}));
        selection.removeSource(&m_Ines, true);
        QCOMPARE(offered(provider), kAccepted);
        provider.setActionSource(&m_Conversation);
        QCOMPARE(offered(provider), (QList<int>{3, 4, 25, 31}));
    }

    // What the source itself withdrew stays away when the source changes, until the
    // accepted actions are given again; a linked action stays whatever the source.
    void withdrawnAndLinkedActions()
    {
        Provider provider;
        provider.setAcceptedActions(ids(kAccepted), false);
        provider.setActionSource(&m_Conversation);
        provider.withdrawAction(Action::CallPark);
        m_Conversation.change();
        QCOMPARE(offered(provider), (QList<int>{3, 4, 31}));
        provider.setAcceptedActions(ids(kAccepted), false);
        QCOMPARE(offered(provider), (QList<int>{3, 4, 25, 31}));

        // One that no longer applies does nothing while it goes.
        QPointer<Action> park = provider.getActionById(Action::CallPark);
        provider.setActionSource(&m_Ines);
        QVERIFY(park);
        QSignalSpy triggered(park.data(), &Action::triggered);
        park->trigger();
        QCOMPARE(triggered.count(), 0);

        QAction link(nullptr);
        provider.linkQAction(&link, Action::PullCall);
        provider.setActionSource(&m_Ines);
        QVERIFY(provider.getActionById(Action::PullCall));
        QVERIFY(!provider.getActionById(Action::EndAllCalls));
    }
};

QTEST_MAIN(TestProviderSources)
#include "tst_provider_sources.moc"
