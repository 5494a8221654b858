// The readers of a cloud conversation under its history: how many avatars fit, the badge
// counting the others with their names, and who is typing.
#include <visual_items.h>
#include <chat_conversation.h>
#include <chat_view_harness.h>
#include <qt_warnings.h>
#include <sandboxed_sim.h>

#include <QAbstractItemModelTester>
#include <QApplication>
#include <QSignalSpy>
#include <QTest>

#include <memory>
#include <sim_part.h>

using TestSupport::ChatConversation;
using TestSupport::ChatViewHarness;
using TestSupport::simService;

using TestSupport::itemsNamed;
using TestSupport::centreOf;

namespace {

const QString kPeer = QStringLiteral("ines.readers@kestrov.invalid");

// The n-th reader (1-based) without a contact of the user's; known by the address, in the
// list's order.
QString reader(int n) { return QStringLiteral("reader%1@kestrov.invalid").arg(n, 2, 10, QLatin1Char('0')); }
// Two digits with a leading zero keep the addresses in text order up to 99, so reader02 comes
// before reader10. A count of zero gives an empty list.
QStringList readers(int count)
{
    QStringList made;
    for (int n = 1; n <= count; ++n)
        made << reader(n);
    return made;
}
// Contacts of the seed: the list shows Hugo before Ines by first or last name.
const QString kHugo = QStringLiteral("hugo.harrowby@kestrov.invalid");
const QString kInes = QStringLiteral("ines.lindqvale@kestrov.invalid");

QQuickItem* itemNamed(QQuickItem* root, const QString& name)
{
    const QList<QQuickItem*> found = itemsNamed(root, name);
    return found.isEmpty() ? nullptr : found.first();
}

// A cloud conversation that those participants have read, shown by the history view at that
// width.
struct ReadersFixture
{
    // Builds the parts in the order they depend on each other: conversation, readers, the filter
    // model over them, its tester, then the view. The readers join before the view exists, so it
    // starts with them already in the model.
    ReadersFixture(const QStringList& readers, int width)
        : conversation(kPeer, QStringLiteral("pluvo"), true)
    {
        // Without uiData the model, tester and harness stay null, and a constructor has no way to
        // end the test. The tests using the fixture therefore check uiData before they touch the
        // others.
        if (!conversation.uiData)
            return;
        for (const QString& who : readers) {
            TestSupport::simConversations().participantJoins(kPeer, who);
            // Joining and reading are separate steps: the row count in widthAndBadge matches the
            // participants flagged here, and readersChange takes two off the list by clearing the
            // flag alone.
            TestSupport::simConversations().setParticipantReader(kPeer, who, true);
        }
        model = conversation.uiData->getParticipantsReaderFilter();
        // Watches the model for as long as the fixture lives; a breach of the item model rules
        // while readers come and go fails the running test.
        tester = std::make_unique<QAbstractItemModelTester>(model, QAbstractItemModelTester::FailureReportingMode::QtTest);
        harness = std::make_unique<ChatViewHarness>(conversation.uiData->getMessageModel(),
                                                    QVariantMap{{QStringLiteral("cloudConversation"), true}},
                                                    QSize(width, 400), ChatViewHarness::Document::MessagesView,
                                                    conversation.uiData);
    }

    // Looked up afresh at each call and null until the view has made the list, hence the
    // QTRY_VERIFY before a test keeps the pointer.
    QQuickItem* list() const { return harness ? itemNamed(harness->view(), QStringLiteral("pluvoChatReadersList")) : nullptr; }
    // The avatars a user sees, left to right.
    QList<QQuickItem*> shownAvatars() const
    {
        // Both conditions are needed: in Qt Quick an item with opacity 0 still reports itself as
        // visible.
        QList<QQuickItem*> shown;
        for (QQuickItem* avatar : itemsNamed(list(), QStringLiteral("readerAvatar")))
            if (avatar->isVisible() && avatar->opacity() > 0)
                shown << avatar;
        // The order of the found items need not be the order on screen; sorting by x lets a test
        // take index 1 as the second avatar from the left. The x values compare as long as the
        // avatars share one parent.
        std::sort(shown.begin(), shown.end(), [](QQuickItem* a, QQuickItem* b) { return a->x() < b->x(); });
        return shown;
    }

    // The first member, so it is built before the conversation and the view and destroyed after
    // them: warnings from loading the QML are collected too.
    TestSupport::QtWarningCollector warnings;
    // Declared before the tester and the harness, which use its models; members are destroyed in
    // reverse, so those two go first.
    ChatConversation conversation;
    QAbstractItemModel* model = nullptr;
    std::unique_ptr<QAbstractItemModelTester> tester;
    std::unique_ptr<ChatViewHarness> harness;
};

} // namespace

// One simulation serves the whole run, while each test makes its own conversation and view. A test
// also demands an empty list of Qt warnings at its end, so a QML binding error fails it even when
// the geometry is right.
class TestPluvoReadersList : public QObject
{
    Q_OBJECT
    // QML reads the style the application gives its windows.
    QML::Style m_Style{true};

private slots:
    void initTestCase() { m_Sim = std::make_unique<TestSupport::SandboxedSim>(); }
    void cleanupTestCase() { m_Sim.reset(); }

    // At most ten places and two places of the width left free; the badge takes the last
    // place and names the readers it stands for.
    void widthAndBadge_data()
    {
        // Places are 32 apart and the last is 20 wide, so n places take 32n - 12. Twelve readers
        // at 600 hit the limit of ten: 10 * 32 - 12 = 308, nine avatars and a badge for readers 10
        // to 12, hence +3. At 150 three places take 84: two avatars, and the badge covers readers
        // 3 to 10, hence +8. With no readers the width is still 20.
        QTest::addColumn<int>("readers");
        QTest::addColumn<int>("available");
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("avatars");
        QTest::addColumn<QString>("badge");
        QTest::addColumn<int>("firstHidden");
        QTest::newRow("three, room to spare") << 3 << 600 << 84 << 3 << "" << 0;
        QTest::newRow("twelve, room to spare") << 12 << 600 << 308 << 9 << "+3" << 10;
        QTest::newRow("ten in 150") << 10 << 150 << 84 << 2 << "+8" << 3;
        QTest::newRow("none") << 0 << 600 << 20 << 0 << "" << 0;
    }
    void widthAndBadge()
    {
        QFETCH(int, readers);
        QFETCH(int, available);
        QFETCH(int, width);
        QFETCH(int, avatars);
        QFETCH(QString, badge);
        QFETCH(int, firstHidden);
        // The fetched number hides the function of the same name, so the leading :: is needed.
        ReadersFixture fixture(::readers(readers), available);
        QVERIFY(fixture.conversation.uiData);
        QCOMPARE(fixture.model->rowCount(), readers);
        QVERIFY2(fixture.harness->ready(), qPrintable(fixture.harness->error()));
        QVERIFY(QTest::qWaitForWindowExposed(fixture.harness->window()));
        QTRY_VERIFY(fixture.list());
        QQuickItem* list = fixture.list();

        QCOMPARE(list->width(), qreal(width));
        QCOMPARE(list->height(), qreal(20));
        // Centred under the history.
        const qreal centre = list->mapToItem(fixture.harness->view(), QPointF(list->width() / 2, 0)).x();
        QVERIFY2(qAbs(centre - fixture.harness->view()->width() / 2) <= 1, qPrintable(QString::number(centre)));
        QTRY_COMPARE(fixture.shownAvatars().size(), avatars);
        for (int i = 0; i < avatars; ++i)
            QCOMPARE(fixture.shownAvatars().at(i)->x(), qreal(i * 32));

        QQuickItem* badgeItem = itemNamed(list, QStringLiteral("readersBadge"));
        QVERIFY(badgeItem);
        QCOMPARE(badgeItem->isVisible(), !badge.isEmpty());
        if (badge.isEmpty()) {
            QVERIFY2(fixture.warnings.lines().isEmpty(), qPrintable(fixture.warnings.lines().join('\n')));
            return;
        }
        QCOMPARE(itemNamed(badgeItem, QStringLiteral("readersBadgeText"))->property("text").toString(), badge);
        // The badge fills the last place: 308 - 20 = 288, which is 9 * 32, right after nine
        // avatars.
        QCOMPARE(badgeItem->mapToItem(list, QPointF(0, 0)).x(), list->width() - 20);

        // Resting on the badge names the readers it stands for.
        QStringList hidden;
        for (int n = firstHidden; n <= readers; ++n)
            hidden << reader(n);
        QSignalSpy tooltips(fixture.harness->view(), SIGNAL(showTooltip(QString)));
        // Parks the pointer away from the badge first, so that the next move enters it.
        QTest::mouseMove(fixture.harness->window(), QPoint(1, 1));
        QTest::mouseMove(fixture.harness->window(), centreOf(badgeItem));
        QTRY_VERIFY(!tooltips.isEmpty());
        QCOMPARE(tooltips.last().first().toString(), hidden.join(QStringLiteral(", ")));
        QVERIFY2(fixture.warnings.lines().isEmpty(), qPrintable(fixture.warnings.lines().join('\n')));
    }

    // A reader who types is dimmed and animated, and resting on them says so.
    void typingReader()
    {
        // Given in the opposite order to the one expected on screen: Hugo is listed first, so Ines
        // is the second avatar, at index 1.
        ReadersFixture fixture({kInes, kHugo}, 600);
        QVERIFY(fixture.conversation.uiData);
        QVERIFY2(fixture.harness->ready(), qPrintable(fixture.harness->error()));
        QVERIFY(QTest::qWaitForWindowExposed(fixture.harness->window()));
        QTRY_COMPARE(fixture.shownAvatars().size(), 2);
        QQuickItem* typist = fixture.shownAvatars().at(1);
        QQuickItem* shade = itemNamed(typist, QStringLiteral("typingShade"));
        QQuickItem* sprite = itemNamed(typist, QStringLiteral("typingSprite"));
        QVERIFY(shade && sprite);
        QVERIFY(!shade->isVisible());
        QVERIFY(!sprite->property("running").toBool());

        TestSupport::simChat().typing(kPeer, kInes, true);
        QTRY_VERIFY(shade->isVisible());
        QVERIFY(sprite->isVisible());
        QVERIFY(sprite->property("running").toBool());
        QVERIFY(!itemNamed(fixture.shownAvatars().at(0), QStringLiteral("typingShade"))->isVisible());

        QSignalSpy shown(fixture.harness->view(), SIGNAL(showTooltip(QString)));
        QSignalSpy hidden(fixture.harness->view(), SIGNAL(hideTooltip()));
        QTest::mouseMove(fixture.harness->window(), QPoint(1, 1));
        QTest::mouseMove(fixture.harness->window(), centreOf(typist));
        // wait() is satisfied by a signal that arrives after it starts; entries already in the spy
        // don't count. The tooltip therefore has to come some time after the pointer has moved.
        QVERIFY(shown.wait());
        QCOMPARE(shown.last().first().toString(), QStringLiteral("Ines Lindqvale is typing"));
        QTest::mouseMove(fixture.harness->window(), QPoint(1, 1));
        QVERIFY(hidden.wait());

        TestSupport::simChat().typing(kPeer, kInes, false);
        QTRY_VERIFY(!shade->isVisible());
        QVERIFY(!sprite->isVisible());
        QTest::mouseMove(fixture.harness->window(), centreOf(typist));
        QVERIFY(shown.wait());
        QCOMPARE(shown.last().first().toString(), QStringLiteral("Ines Lindqvale"));
        QVERIFY2(fixture.warnings.lines().isEmpty(), qPrintable(fixture.warnings.lines().join('\n')));
    }

    // A reader more or less redraws the list and refreshes the badge's names.
    void readersChange()
    {
        // Eleven readers are one more than the ten places. The badge takes one of the places, so
        // nine avatars show and it counts two.
        ReadersFixture fixture(readers(11), 600);
        QVERIFY(fixture.conversation.uiData);
        QVERIFY2(fixture.harness->ready(), qPrintable(fixture.harness->error()));
        QTRY_VERIFY(fixture.list());
        QQuickItem* list = fixture.list();
        QQuickItem* badge = itemNamed(list, QStringLiteral("readersBadgeText"));
        QTRY_COMPARE(badge->property("text").toString(), QStringLiteral("+2"));
        QCOMPARE(list->property("hiddenReaders").toString(), reader(10) + QStringLiteral(", ") + reader(11));

        TestSupport::simConversations().participantJoins(kPeer, reader(12));
        TestSupport::simConversations().setParticipantReader(kPeer, reader(12), true);
        QTRY_COMPARE(badge->property("text").toString(), QStringLiteral("+3"));
        QCOMPARE(list->property("hiddenReaders").toString(),
                 QStringList({reader(10), reader(11), reader(12)}).join(QStringLiteral(", ")));
        // Twelve less two makes ten, which fit without a badge: nine avatars and the badge give
        // way to ten avatars, at the same width of 308.
        TestSupport::simConversations().setParticipantReader(kPeer, reader(3), false);
        TestSupport::simConversations().setParticipantReader(kPeer, reader(5), false);
        QTRY_VERIFY(!itemNamed(list, QStringLiteral("readersBadge"))->isVisible());
        QCOMPARE(list->width(), qreal(10 * 32 - 12));
        QCOMPARE(fixture.shownAvatars().size(), 10);
        QVERIFY2(fixture.warnings.lines().isEmpty(), qPrintable(fixture.warnings.lines().join('\n')));
    }

    // Other conversations keep the typing line.
    void onlyInCloudConversations()
    {
        TestSupport::QtWarningCollector warnings;
        ChatConversation conversation(kPeer);
        QVERIFY(conversation.uiData);
        ChatViewHarness harness(conversation.uiData->getMessageModel(), {}, QSize(400, 400),
                                ChatViewHarness::Document::MessagesView, conversation.uiData);
        QVERIFY2(harness.ready(), qPrintable(harness.error()));
        // Waiting for the loader shows that the view is built; without it, the missing list below
        // could just mean that nothing had loaded yet.
        QTRY_VERIFY(itemNamed(harness.view(), QStringLiteral("readersLoader")));
        QVERIFY(!itemNamed(harness.view(), QStringLiteral("pluvoChatReadersList")));
        QVERIFY2(warnings.lines().isEmpty(), qPrintable(warnings.lines().join('\n')));
    }

private:
    std::unique_ptr<TestSupport::SandboxedSim> m_Sim;
};

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    TestPluvoReadersList test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_pluvo_readers_list.moc"
#include "libqml/utils/style.h"
