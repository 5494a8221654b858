#include "Utils/participant_selection_handler.h"

#include <Zelq/Contacts/IContact.h>
#include <Zelq/Data/CommsSessionParticipant.h>

#include <QAbstractItemModelTester>
#include <QItemSelectionModel>
#include <QStandardItemModel>
#include <QTest>

using Utils::ParticipantSelectionHandler;
using Utils::SelectionHandlerBase;

namespace {

constexpr int kHeader = 1;
constexpr int kParticipant = 3;

// A grouped participant list: a header row, then participants with named contacts.
class Fixture
{
public:
    Fixture() : selection(&model), handler(&model, &selection)
    {
        addHeader(QStringLiteral("In the call"));
        addParticipant(QStringLiteral("Ada"));
        addParticipant(QStringLiteral("Ben"));
        addHeader(QStringLiteral("Invited"));
        addParticipant(QString());
        tester = std::make_unique<QAbstractItemModelTester>(
            &model, QAbstractItemModelTester::FailureReportingMode::QtTest);
    }
    void addHeader(const QString& text)
    {
        auto* item = new QStandardItem(text);
        item->setData(kHeader, SelectionHandlerBase::ItemTypeRole);
        model.appendRow(item);
    }
    // An empty name makes a participant without a contact.
    void addParticipant(const QString& name)
    {
        auto* participant = new Zelq::Data::CommsSessionParticipant(&owner);
        if (!name.isEmpty()) {
            auto* contact = new Zelq::Contacts::IContact(&owner);
            contact->setProperty(Zelq::Contacts::Properties::DisplayName, name);
            participant->setContact(contact);
        }
        auto* item = new QStandardItem(name);
        item->setData(kParticipant, SelectionHandlerBase::ItemTypeRole);
        item->setData(QVariant::fromValue<QObject*>(participant), SelectionHandlerBase::ModelItemRole);
        model.appendRow(item);
    }

    QObject owner;
    QStandardItemModel model;
    QItemSelectionModel selection;
    ParticipantSelectionHandler handler;
    std::unique_ptr<QAbstractItemModelTester> tester;
};

} // namespace

class TestParticipantSelectionHandler : public QObject
{
    Q_OBJECT

private slots:
    void onlyParticipantRowsAreSelectable_data()
    {
        QTest::addColumn<int>("row");
        QTest::addColumn<bool>("selectable");
        QTest::newRow("header") << 0 << false;
        QTest::newRow("participant") << 1 << true;
        QTest::newRow("second header") << 3 << false;
        QTest::newRow("participant without contact") << 4 << true;
    }
    void onlyParticipantRowsAreSelectable()
    {
        QFETCH(int, row);
        QFETCH(bool, selectable);
        Fixture f;
        QCOMPARE(f.handler.isSelectable(f.model.index(row, 0)), selectable);
        QVERIFY(!f.handler.isSelectable(QModelIndex()));
    }

    void selectionNamesTheSelectedContacts()
    {
        Fixture f;
        f.handler.select(1, 0);
        f.handler.select(2, Qt::ControlModifier);
        f.handler.select(4, Qt::ControlModifier);
        QCOMPARE(f.handler.getSelection().size(), 3);
        QCOMPARE(f.handler.selectionAsString(), QStringLiteral("Ada, Ben"));
    }

    void firstSelectableSkipsTheHeader()
    {
        Fixture f;
        f.handler.selectFirstSelectable();
        QCOMPARE(f.handler.getCurrentIndex(), 1);
    }
};

QTEST_GUILESS_MAIN(TestParticipantSelectionHandler)
#include "tst_participant_selection_handler.moc"
