/*
 * Drives the space actions popover of Pluvo conversations with simulated clicks and keys, and
 * checks the page shown, the requests the simulated service recorded and the conversation's state.
 * Tests of a cloud conversation build a CloudConversation, which creates it, opens the popover
 * through its state object and finds items by object name among the visible ones. Changes from the
 * service's side go through simConversations(), before or while the popover is open. init()
 * empties the request log and starts collecting Qt warnings, and cleanup() fails the test if there
 * were any.
 */
#include "zulk_application.h"
#include <test_main.h>

#include "libqml/components/pluvo_space_actions_popover.h"
#include "register_types.h"

#include <conversation_fixture.h>
#include <message_boxes.h>
#include <qt_warnings.h>
#include <session_image_providers.h>
#include <sim_part.h>
#include <sim_requests.h>

#include <Zelq/Controllers/ChatInterface.h>
#include <Zelq/PluvoConversation.h>

#include <QAbstractItemModelTester>
#include <QGuiApplication>
#include <QImage>
#include <QQmlComponent>
#include <QQmlContext>
#include <QQmlEngine>
#include <QQuickItem>
#include <QTemporaryDir>
#include <QTest>
#include <QWindow>

#include <memory>

using QML::PluvoSpaceActionsPopover;
using TestSupport::requestsNamed;
using TestSupport::simService;
using Zelq::PluvoConversation;

namespace {
const QString kPeer = QStringLiteral("ines.lindqvale@kestrov.invalid");
// Its presence in a test's requests is checked through CloudConversation::jid, and changes made
// from the service's side address the space by it.
const QString kSpace = QStringLiteral("design@spaces.kestrov.invalid");
// Given to the service as the room name, then expected back in the popover's header, the leave
// question, the name field and the notification page.
const QString kSpaceName = QStringLiteral("Design Reviews");

// The rows' kinds, as the view names them (PluvoSpaceActions).
enum Action { Favorite = 0, Edit = 1, Notify = 2, Leave = 3 };

// Stands in for the picture dialog: records how it was opened; the test answers it.
const QByteArray kPictureDialog = "import QtQml 2.12\n"
                                  "QtObject {\n"
                                  "    property var nameFilters: []\n"
                                  "    property url folder\n"
                                  "    property url fileUrl\n"
                                  "    property int openCount: 0\n"
                                  "    signal accepted()\n"
                                  "    signal rejected()\n"
                                  "    function open() { openCount++ }\n"
                                  "}\n";

// Every visible item of that name under root, depth first.
QQuickItem* shown(QQuickItem* root, const QString& name)
{
    // A hidden item ends the search of its whole subtree, so controls on a page that is not
    // showing are not found. page() and item() depend on this.
    if (!root || !root->isVisible())
        return nullptr;
    // The root itself is tested before its children, so the first match in childItems() order wins
    // when several items share a name, such as the "spaceActionText" of each row. Callers narrow
    // the root to one row for that reason.
    if (root->objectName() == name)
        return root;
    for (QQuickItem* child : root->childItems())
        if (QQuickItem* found = shown(child, name))
            return found;
    return nullptr;
}

// Scene coordinates serve as window coordinates for QTest::mouseClick. An unscaled item 100 by 40
// whose corner is at (10, 20) gives (60, 40).
QPoint centreOf(QQuickItem* item) { return item->mapToScene(QPointF(item->width() / 2, item->height() / 2)).toPoint(); }

// A cloud conversation of the simulated service with its state object and, once opened, its
// popover; everything goes with it.
struct CloudConversation
{
    // Creates either a space, with a room name, or a one-to-one conversation, with a contact. A
    // failure leaves the pointers null instead of stopping here, and open() dereferences uiData,
    // so creation must have worked before it is called.
    explicit CloudConversation(bool space) : fixture({}, QStringLiteral("pluvo"))
    {
        // Made in the body and not in the initialiser list: it needs the fixture's factory, and
        // the fixture is constructed after this member.
        images = std::make_unique<TestSupport::SessionImageProviders>(fixture.factory());
        QVariantMap opts{{QStringLiteral("kind"), QStringLiteral("pluvo")}, {QStringLiteral("chat"), true}};
        if (space) {
            opts.insert(QStringLiteral("group"), true);
            opts.insert(QStringLiteral("roomName"), kSpaceName);
        } else {
            opts.insert(QStringLiteral("contact"), kPeer);
        }
        jid = space ? kSpace : kPeer;
        uiData = fixture.simulated(jid, opts);
        Zelq::Controllers::ChatInterface* chat = uiData ? fixture.simulatedSession()->getChatInterface() : nullptr;
        conversation = chat ? chat->getPluvoConversation() : nullptr;
    }
    // The body runs before the members are destroyed, so message boxes are deleted while the
    // fixture still exists.
    ~CloudConversation() { TestSupport::deleteMessageBoxes(); }

    // Opens the popover through the conversation state, on the list or the notification page.
    PluvoSpaceActionsPopover* open(bool notificationSettings = false)
    {
        // The call hands back no window, so the popover is looked up among the application's
        // top-level windows. A second call on the same object reopens it, possibly on another
        // page.
        uiData->showSpaceActionsPopover(notificationSettings);
        for (QWindow* window : QGuiApplication::topLevelWindows())
            if (auto* made = qobject_cast<PluvoSpaceActionsPopover*>(window))
                popover = made;
        // Checked in this order because waiting and settling both need a popover. Callers get null
        // if it was not found, was not exposed or did not reach its page's size.
        if (!popover || !QTest::qWaitForWindowExposed(popover) || !settled())
            return nullptr;
        // The rows' model is reached through the QML context, as the popover's root sees it.
        QQmlContext* context = qmlContext(popover->rootObject());
        auto* model = context ? context->contextProperty(QStringLiteral("pluvoSpaceActionsModel")).value<QAbstractItemModel*>()
                              : nullptr;
        // Created at the first successful opening and kept for later ones. In QtTest mode a breach
        // of the model's contract is reported as a failure of the running test.
        if (model && !tester)
            tester = std::make_unique<QAbstractItemModelTester>(model, QAbstractItemModelTester::FailureReportingMode::QtTest);
        return popover;
    }
    // Needs a popover, so open() must have succeeded first. Gives null for an item that does not
    // exist or is not visible.
    QQuickItem* item(const QString& name) const { return shown(popover->rootObject(), name); }
    // The window has taken the size of the page shown.
    bool settled() const
    {
        // Polls until the window's whole-number size equals the root item's rounded size, and
        // gives false on timeout. Changing page can change the size, so positions are not taken
        // before this holds.
        return QTest::qWaitFor([this] { return popover->size() == popover->rootObject()->size().toSize(); });
    }
    // Returns false without clicking when the item is not visible or the window does not settle.
    // The centre is computed after settling, since a resize may have moved the target.
    bool click(const QString& name) const
    {
        QQuickItem* target = item(name);
        if (!target || !settled())
            return false;
        QTest::mouseClick(popover, Qt::LeftButton, Qt::NoModifier, centreOf(target));
        return true;
    }
    // Names the page by the first of the three page items that is visible. The empty result
    // matches none of the expected pages, so a popover showing nothing fails the comparison.
    QString page() const
    {
        for (const char* name : {"spaceActionsList", "editSpaceSettings", "notificationSettings"})
            if (item(QLatin1String(name)))
                return QLatin1String(name);
        return QString();
    }
    // Swaps the picture dialog for the stand-in.
    void swapPicker()
    {
        picker = std::make_unique<QQmlComponent>(popover->engine());
        picker->setData(kPictureDialog, QUrl());
        popover->rootObject()->setProperty("avatarDialogComponent", QVariant::fromValue<QObject*>(picker.get()));
    }
    // Null when the popover holds no dialog, which is how a test sees that the dialog was let go
    // after an answer.
    QObject* pictureDialog() const { return popover->rootObject()->property("avatarDialog").value<QObject*>(); }
    // An item that is not visible counts as unchecked, so a negative check alone does not prove
    // that the control is on the page. The tests pair it with a positive check of another control.
    bool checked(const char* name) const
    {
        QQuickItem* button = item(QLatin1String(name));
        return button && button->property("checked").toBool();
    }

    // Declared first: it goes after the popover.
    std::unique_ptr<TestSupport::SessionImageProviders> images;
    // Destroyed after the tester and the picker, which are declared below it and refer to objects
    // that belong to the popover.
    TestSupport::ConversationFixture fixture;
    QString jid;
    Utils::CommunicationSessionUiData* uiData = nullptr;
    PluvoConversation* conversation = nullptr;
    // A plain pointer filled in by open(); this struct does not delete it.
    PluvoSpaceActionsPopover* popover = nullptr;
    std::unique_ptr<QAbstractItemModelTester> tester;
    std::unique_ptr<QQmlComponent> picker;
};

} // namespace

// Each test works on its own conversation, while the client and the picture file are made once and
// shared by all of them.
class TestPluvoSpaceActionsPopover : public QObject
{
    Q_OBJECT

    std::unique_ptr<Zelq::Client> m_Client;
    // Lives for one test: init() makes it and cleanup() reads and drops it.
    std::unique_ptr<TestSupport::QtWarningCollector> m_Warnings;
    // Holds the picture file, which goes with the directory when the test object is destroyed.
    QTemporaryDir m_Pictures;
    // A picture a user would choose.
    QString m_Picture;

private slots:
    // The QML types are registered before any test opens the popover. The picture is a real file
    // on disk, so it can be loaded and shown without a warning that cleanup() would turn into a
    // failure.
    void initTestCase()
    {
        QML::registerTypes();
        m_Client = std::make_unique<Zelq::Client>(nullptr, nullptr);
        QVERIFY(m_Pictures.isValid());
        QImage picture(16, 16, QImage::Format_RGB32);
        picture.fill(Qt::darkCyan);
        const QString path = m_Pictures.filePath(QStringLiteral("space.png"));
        QVERIFY(picture.save(path));
        // Kept as a file URL in text form: it is sent to the service as an avatar value and also
        // turned back into a QUrl for the dialog's fileUrl.
        m_Picture = QUrl::fromLocalFile(path).toString();
    }
    void cleanupTestCase() { m_Client.reset(); }
    void init()
    {
        // Requests are counted exactly, so those left by the previous test must not be seen by
        // this one.
        simService()->clearRequests();
        m_Warnings = std::make_unique<TestSupport::QtWarningCollector>();
    }
    void cleanup()
    {
        // The lines are copied and the collector dropped before the check, because QVERIFY2
        // returns from the slot on failure and would skip anything after it.
        const QStringList warnings = m_Warnings->lines();
        m_Warnings.reset();
        QVERIFY2(warnings.isEmpty(), qPrintable(warnings.join('\n')));
    }

    // The rows a conversation offers, and what a click on each does: the conversation's
    // state, the service's request and the page shown after it.
    void actionTable_data()
    {
        QTest::addColumn<bool>("space");
        QTest::addColumn<QStringList>("rows");
        QTest::addColumn<int>("action");
        QTest::addColumn<QString>("request");
        QTest::addColumn<QVariant>("value");
        QTest::addColumn<QString>("page");
        QTest::addColumn<QString>("rowText");
        // A one-to-one conversation has no Edit or Leave row, and its Notify row toggles muting
        // directly, where a space's Notify row leads to a page of choices.
        const QStringList oneToOne{"Set as Favorite", "Mute Notifications"};
        const QStringList space{"Set as Favorite", "Edit Space Settings", "Notifications", "Leave Space"};
        QTest::newRow("one-to-one favourite") << false << oneToOne << int(Favorite) << "pluvo.setFavorite"
                                              << QVariant(true) << "spaceActionsList" << "Remove from Favorites";
        QTest::newRow("one-to-one mute") << false << oneToOne << int(Notify) << "pluvo.setMuted" << QVariant(true)
                                         << "spaceActionsList" << "Unmute Notifications";
        QTest::newRow("space favourite") << true << space << int(Favorite) << "pluvo.setFavorite" << QVariant(true)
                                         << "spaceActionsList" << "Remove from Favorites";
        // An empty request marks a row that only changes the page, so its value and row text go
        // unused. Leave has no row here; leaveAsksFirst covers it.
        QTest::newRow("space settings") << true << space << int(Edit) << "" << QVariant() << "editSpaceSettings"
                                        << "";
        QTest::newRow("space notifications") << true << space << int(Notify) << "" << QVariant()
                                             << "notificationSettings" << "";
    }
    void actionTable()
    {
        QFETCH(bool, space);
        QFETCH(QStringList, rows);
        QFETCH(int, action);
        QFETCH(QString, request);
        QFETCH(QVariant, value);
        QFETCH(QString, page);
        QFETCH(QString, rowText);
        CloudConversation cloud(space);
        QVERIFY(cloud.conversation);
        QVERIFY(cloud.open());
        QCOMPARE(cloud.page(), QStringLiteral("spaceActionsList"));
        QStringList texts;
        // Walks the kinds in enum order and skips those not shown, so the comparison proves which
        // rows exist and what they say, not their order on screen.
        for (int kind : {Favorite, Edit, Notify, Leave})
            if (QQuickItem* row = cloud.item(QStringLiteral("spaceAction_%1").arg(kind)))
                texts << shown(row, "spaceActionText")->property("text").toString();
        QCOMPARE(texts, rows);
        QCOMPARE(shown(cloud.popover->rootObject(), "headerName")->property("text").toString(),
                 space ? kSpaceName : QStringLiteral("Ines Lindqvale"));

        QVERIFY(cloud.click(QStringLiteral("spaceAction_%1").arg(action)));
        // Favourite and mute stay on the list, so the popover can be checked for the changed row
        // text; the other two rows move to their page.
        QTRY_COMPARE(cloud.page(), page);
        QVERIFY(cloud.popover->isVisible());
        const QList<QVariantMap> seen = requestsNamed(request);
        QCOMPARE(seen.size(), request.isEmpty() ? 0 : 1);
        if (!request.isEmpty()) {
            QCOMPARE(seen.first().value("conversation").toString(), cloud.jid);
            QCOMPARE(seen.first().value("value"), value);
            // The request decides which property must have changed: "muted" for pluvo.setMuted,
            // otherwise "favorite".
            QCOMPARE(cloud.conversation->property(request == "pluvo.setMuted" ? "muted" : "favorite"), value);
            // The row is looked up again after the click, and its text must now offer the reverse,
            // such as "Remove from Favorites" after "Set as Favorite".
            QQuickItem* row = cloud.item(QStringLiteral("spaceAction_%1").arg(action));
            QCOMPARE(shown(row, "spaceActionText")->property("text").toString(), rowText);
        }
    }

    // Leaving asks first; Yes leaves the space's chat for good, No leaves it alone.
    void leaveAsksFirst_data()
    {
        QTest::addColumn<QString>("answer");
        QTest::addColumn<int>("left");
        QTest::newRow("yes") << "Yes" << 1;
        QTest::newRow("no") << "No" << 0;
    }
    void leaveAsksFirst()
    {
        QFETCH(QString, answer);
        QFETCH(int, left);
        CloudConversation cloud(true);
        QVERIFY(cloud.open());
        QVERIFY(cloud.click(QStringLiteral("spaceAction_%1").arg(Leave)));
        // The popover gives way first; the question is then asked in a message box of its own.
        QTRY_VERIFY(!cloud.popover->isVisible());
        QList<Dialogs::MessageWindow*> boxes;
        // The assignment sits inside the polled expression, so each attempt fetches the boxes anew
        // and the variable ends up holding the list that had exactly one.
        QTRY_COMPARE((boxes = TestSupport::messageBoxes(TestSupport::ShownBoxes, QStringLiteral("Leave Space"))).size(), 1);
        QCOMPARE(boxes.first()->text(), QStringLiteral("Are you sure you want to leave %1?").arg(kSpaceName));
        QVERIFY(TestSupport::clickButton(boxes.first(), answer));
        QTRY_COMPARE(requestsNamed(QStringLiteral("chat.endChat")).size(), left);
    }

    // The page opens on the conversation's own setting: the switch for the global one, else
    // the button of its choice ("Off" when it has none of them).
    void openingState_data()
    {
        QTest::addColumn<QString>("notifications");
        QTest::addColumn<QString>("checkedControl");
        QTest::newRow("global") << "global" << "globalNotificationsSwitch";
        QTest::newRow("messages") << "messages" << "allMessagesButton";
        QTest::newRow("mentions") << "mentions" << "mentionsOnlyButton";
        QTest::newRow("off") << "off" << "notificationsOffButton";
    }
    void openingState()
    {
        QFETCH(QString, notifications);
        QFETCH(QString, checkedControl);
        CloudConversation cloud(true);
        // Away from the default first, so that every row is a change the service makes.
        TestSupport::simConversations().changePluvoConversation(kSpace, {{"notifications", notifications == "off" ? "messages" : "off"}});
        // The "off" row goes from messages to off; the others go from off to their own value, for
        // instance off and then global.
        TestSupport::simConversations().changePluvoConversation(kSpace, {{"notifications", notifications}});
        QVERIFY(cloud.open(true));
        QCOMPARE(cloud.page(), QStringLiteral("notificationSettings"));
        const QStringList controls{"globalNotificationsSwitch", "allMessagesButton", "mentionsOnlyButton",
                                   "notificationsOffButton"};
        // Checks all four controls, so exactly one may be checked: with "mentions", the switch and
        // the other two buttons must be off.
        for (const QString& control : controls)
            QCOMPARE(cloud.checked(qPrintable(control)), control == checkedControl);
        QCOMPARE(shown(cloud.popover->rootObject(), "spaceNotificationsFor")->property("text").toString(),
                 QStringLiteral("Space notifications for %1").arg(kSpaceName));
        QCOMPARE(cloud.item("allMessagesButton")->property("text").toString(), QStringLiteral("All messages"));
        QCOMPARE(cloud.item("mentionsOnlyButton")->property("text").toString(), QStringLiteral("Mentions only"));
        QCOMPARE(cloud.item("notificationsOffButton")->property("text").toString(), QStringLiteral("Off"));
    }

    // While the page is open it follows the service: the switch when the space goes back to
    // the global setting, the first or second button for messages or mentions; nothing is
    // sent back.
    void followsTheService()
    {
        // Steps the space through off, mentions, global and messages while the page stays open,
        // checking at each step that the new control is checked and the former one is not.
        CloudConversation cloud(true);
        TestSupport::simConversations().changePluvoConversation(kSpace, {{"notifications", "off"}});
        QVERIFY(cloud.open(true));
        QVERIFY(cloud.checked("notificationsOffButton"));
        TestSupport::simConversations().changePluvoConversation(kSpace, {{"notifications", "mentions"}});
        // Checked without waiting: the change is expected to have reached the page by the time
        // changePluvoConversation() returns.
        QVERIFY(cloud.checked("mentionsOnlyButton"));
        QVERIFY(!cloud.checked("notificationsOffButton"));
        TestSupport::simConversations().changePluvoConversation(kSpace, {{"notifications", "global"}});
        QVERIFY(cloud.checked("globalNotificationsSwitch"));
        QVERIFY(!cloud.checked("mentionsOnlyButton"));
        TestSupport::simConversations().changePluvoConversation(kSpace, {{"notifications", "messages"}});
        QVERIFY(cloud.checked("allMessagesButton"));
        QVERIFY(!cloud.checked("globalNotificationsSwitch"));
        // Showing a new state must not count as a user's choice, or the page would echo each
        // change back to the service.
        QCOMPARE(requestsNamed(QStringLiteral("pluvo.setNotifications")).size(), 0);
    }

    // What each control asks of the service, and what the page then shows checked.
    void notificationCalls_data()
    {
        QTest::addColumn<QString>("before");
        QTest::addColumn<QString>("control");
        QTest::addColumn<QString>("sent");
        QTest::addColumn<QString>("checkedAfter");
        // Turning the global switch off sends "messages", so the space lands on a setting of its
        // own and the first button becomes checked. Turning it on from "off" sends "global".
        QTest::newRow("switch off") << "global" << "globalNotificationsSwitch" << "messages" << "allMessagesButton";
        QTest::newRow("switch on") << "off" << "globalNotificationsSwitch" << "global" << "globalNotificationsSwitch";
        QTest::newRow("all messages") << "global" << "allMessagesButton" << "messages" << "allMessagesButton";
        QTest::newRow("mentions") << "messages" << "mentionsOnlyButton" << "mentions" << "mentionsOnlyButton";
        QTest::newRow("off") << "mentions" << "notificationsOffButton" << "off" << "notificationsOffButton";
    }
    void notificationCalls()
    {
        QFETCH(QString, before);
        QFETCH(QString, control);
        QFETCH(QString, sent);
        QFETCH(QString, checkedAfter);
        CloudConversation cloud(true);
        // Starts from a setting other than the one the control asks for, so the click is a real
        // change. The set-up does not count towards the single request expected below.
        TestSupport::simConversations().changePluvoConversation(kSpace, {{"notifications", before}});
        QVERIFY(cloud.open(true));
        QVERIFY(cloud.click(control));
        const QList<QVariantMap> seen = requestsNamed(QStringLiteral("pluvo.setNotifications"));
        QCOMPARE(seen.size(), 1);
        QCOMPARE(seen.first().value("value").toString(), sent);
        const QStringList controls{"globalNotificationsSwitch", "allMessagesButton", "mentionsOnlyButton",
                                   "notificationsOffButton"};
        for (const QString& other : controls)
            QCOMPARE(cloud.checked(qPrintable(other)), other == checkedAfter);
    }

    // The "Options" link of the global switch's text asks for the preferences and leaves the
    // popover.
    void optionsLinkLeavesForPreferences()
    {
        CloudConversation cloud(true);
        QVERIFY(cloud.open(true));
        QQuickItem* hint = cloud.item("globalNotificationsHint");
        QVERIFY(hint);
        QVERIFY(hint->property("text").toString().contains(QStringLiteral(">Options</a>")));
        // A negative x means no link found yet, and both loops stop as soon as a point is set.
        QPointF onLink(-1, -1);
        // Where the link falls depends on the font and on wrapping, so the text is probed on a
        // grid of two-pixel steps, at (1, 1), (3, 1) and so on, until linkAt answers with a link.
        for (qreal y = 1; y < hint->height() && onLink.x() < 0; y += 2)
            for (qreal x = 1; x < hint->width() && onLink.x() < 0; x += 2) {
                QString link;
                QMetaObject::invokeMethod(hint, "linkAt", Q_RETURN_ARG(QString, link), Q_ARG(qreal, x), Q_ARG(qreal, y));
                if (!link.isEmpty())
                    onLink = QPointF(x, y);
            }
        QVERIFY(onLink.x() >= 0);
        QVERIFY(cloud.settled());
        // The point found is relative to the text item and is mapped to the scene for the click,
        // once the window has settled.
        QTest::mouseClick(cloud.popover, Qt::LeftButton, Qt::NoModifier, hint->mapToScene(onLink).toPoint());
        QTRY_VERIFY(!cloud.popover->isVisible());
        QCOMPARE(requestsNamed(QStringLiteral("pluvo.setNotifications")).size(), 0);
    }

    // Return on a button makes its choice once; on the checked one it does nothing.
    void returnChoosesOnce()
    {
        CloudConversation cloud(true);
        TestSupport::simConversations().changePluvoConversation(kSpace, {{"notifications", "mentions"}});
        QVERIFY(cloud.open(true));
        // Mentions is already the space's setting, so Return on its button must send nothing; the
        // second key press, on another button, must send exactly one request.
        QQuickItem* mentions = cloud.item("mentionsOnlyButton");
        mentions->forceActiveFocus();
        QTest::keyClick(cloud.popover, Qt::Key_Return);
        QCOMPARE(requestsNamed(QStringLiteral("pluvo.setNotifications")).size(), 0);
        cloud.item("allMessagesButton")->forceActiveFocus();
        QTest::keyClick(cloud.popover, Qt::Key_Return);
        const QList<QVariantMap> seen = requestsNamed(QStringLiteral("pluvo.setNotifications"));
        QCOMPARE(seen.size(), 1);
        QCOMPARE(seen.first().value("value").toString(), QStringLiteral("messages"));
        QVERIFY(cloud.checked("allMessagesButton"));
        QVERIFY(!cloud.checked("mentionsOnlyButton"));
    }

    // A press outside the popover (the window losing activation to another) hides it, except
    // while the picture dialog is open.
    void outsidePressWithPictureDialog()
    {
        CloudConversation cloud(true);
        QVERIFY(cloud.open());
        QVERIFY(cloud.click(QStringLiteral("spaceAction_%1").arg(Edit)));
        QTRY_COMPARE(cloud.page(), QStringLiteral("editSpaceSettings"));
        // Swapped before the click, so that no real file dialog opens and the test can decide when
        // it is answered.
        cloud.swapPicker();
        QVERIFY(cloud.click("changeAvatar"));
        QObject* dialog = cloud.pictureDialog();
        QVERIFY(dialog);
        QCOMPARE(dialog->property("openCount").toInt(), 1);
        // One filter entry holding three patterns, not three entries.
        QCOMPARE(dialog->property("nameFilters").toStringList(), QStringList{"*.png *.jpg *.jpeg"});
        QVERIFY(cloud.popover->isChangeAvatarFileDialogOpen());

        // A plain window that takes activation, standing for a press anywhere outside the popover.
        QWindow elsewhere;
        elsewhere.resize(200, 100);
        elsewhere.show();
        elsewhere.requestActivate();
        // Waits until focus has really moved; otherwise the check that the popover is still
        // visible could pass before it lost activation.
        QTRY_COMPARE(QGuiApplication::focusWindow(), &elsewhere);
        QVERIFY(cloud.popover->isVisible());
        QCOMPARE(cloud.page(), QStringLiteral("editSpaceSettings"));

        // A QML signal can be invoked by name, which plays the user's cancelling. The popover must
        // then clear its open flag and let the dialog go.
        QVERIFY(QMetaObject::invokeMethod(dialog, "rejected"));
        QVERIFY(!cloud.popover->isChangeAvatarFileDialogOpen());
        QVERIFY(!cloud.pictureDialog());
        cloud.popover->requestActivate();
        // The popover has to be active again before it can lose activation a second time, as the
        // other window still had the focus. This time no dialog is open, so it must hide.
        QTRY_COMPARE(QGuiApplication::focusWindow(), static_cast<QWindow*>(cloud.popover));
        elsewhere.requestActivate();
        QTRY_VERIFY(!cloud.popover->isVisible());
        QCOMPARE(requestsNamed(QStringLiteral("pluvo.setAvatar")).size(), 0);
    }

    // "Remove space image" shows only while the space has a picture of its own and removes it
    // at once, before any Save.
    void removeImageAtOnce()
    {
        CloudConversation cloud(true);
        QVERIFY(cloud.open());
        QVERIFY(cloud.click(QStringLiteral("spaceAction_%1").arg(Edit)));
        QTRY_COMPARE(cloud.page(), QStringLiteral("editSpaceSettings"));
        // The space starts with its default picture, so there is nothing to remove yet.
        QVERIFY(!cloud.item("removeSpaceImage"));

        TestSupport::simConversations().changePluvoConversation(kSpace, {{"avatar", m_Picture}});
        QTRY_VERIFY(cloud.item("removeSpaceImage"));
        QVERIFY(cloud.click("removeSpaceImage"));
        // The click alone restores the default picture and sends one request, with the popover
        // still open on the settings page and Save never pressed.
        QVERIFY(cloud.conversation->isDefaultAvatar());
        QCOMPARE(requestsNamed(QStringLiteral("pluvo.clearAvatar")).size(), 1);
        QTRY_VERIFY(!cloud.item("removeSpaceImage"));
        QCOMPARE(cloud.page(), QStringLiteral("editSpaceSettings"));
        QVERIFY(cloud.popover->isVisible());
    }

    // Save takes the typed name and, only when one was chosen, the picture; Cancel takes
    // nothing. Both hide the popover.
    void saveTakesNameAndPicture_data()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<bool>("choosePicture");
        QTest::addColumn<QStringList>("titlesSent");
        QTest::addColumn<int>("picturesSent");
        QTest::addColumn<QString>("titleAfter");
        // The three rows separate the two effects: Save without a choice sends only the title,
        // Save with one sends both, and Cancel sends neither even though a name was typed and a
        // picture chosen.
        QTest::newRow("save without a picture") << "saveButton" << false << QStringList{"Plans"} << 0 << "Plans";
        QTest::newRow("save with a picture") << "saveButton" << true << QStringList{"Plans"} << 1 << "Plans";
        QTest::newRow("cancel") << "cancelButton" << true << QStringList{} << 0 << kSpaceName;
    }
    void saveTakesNameAndPicture()
    {
        QFETCH(QString, button);
        QFETCH(bool, choosePicture);
        QFETCH(QStringList, titlesSent);
        QFETCH(int, picturesSent);
        QFETCH(QString, titleAfter);
        CloudConversation cloud(true);
        QVERIFY(cloud.open());
        QVERIFY(cloud.click(QStringLiteral("spaceAction_%1").arg(Edit)));
        QTRY_COMPARE(cloud.page(), QStringLiteral("editSpaceSettings"));
        QQuickItem* field = cloud.item("spaceNameField");
        QCOMPARE(field->property("text").toString(), kSpaceName);
        if (choosePicture) {
            cloud.swapPicker();
            QVERIFY(cloud.click("changeAvatar"));
            QObject* dialog = cloud.pictureDialog();
            QVERIFY(dialog);
            // The file is set before the signal is invoked, so that whatever answers "accepted"
            // finds the choice already in place.
            dialog->setProperty("fileUrl", QUrl(m_Picture));
            QVERIFY(QMetaObject::invokeMethod(dialog, "accepted"));
            QVERIFY(!cloud.popover->isChangeAvatarFileDialogOpen());
            // Shown, not yet the space's.
            QCOMPARE(cloud.item("settingsAvatar")->property("source").toUrl(), QUrl(m_Picture));
            QVERIFY(cloud.conversation->isDefaultAvatar());
        }
        QVERIFY(cloud.click("spaceNameField"));
        QTRY_VERIFY(field->hasActiveFocus());
        // Selects the whole name, so the first typed letter replaces it; otherwise the typing
        // would be added to "Design Reviews".
        QTest::keyClick(cloud.popover, Qt::Key_A, Qt::ControlModifier);
        // Iterating over the byte array gives the five letters only, where a plain string literal
        // would also give its terminating null.
        for (char key : QByteArrayLiteral("Plans"))
            QTest::keyClick(cloud.popover, key);
        QCOMPARE(field->property("text").toString(), QStringLiteral("Plans"));

        QVERIFY(cloud.click(button));
        QTRY_VERIFY(!cloud.popover->isVisible());
        QStringList titles;
        // The titles are gathered into a list, so one comparison covers both how many were sent
        // and what they said: one "Plans" after Save, an empty list after Cancel.
        for (const QVariantMap& request : requestsNamed(QStringLiteral("pluvo.setTitle")))
            titles << request.value("value").toString();
        QCOMPARE(titles, titlesSent);
        QCOMPARE(requestsNamed(QStringLiteral("pluvo.setAvatar")).size(), picturesSent);
        QCOMPARE(cloud.conversation->getTitle(), titleAfter);
        QCOMPARE(cloud.conversation->isDefaultAvatar(), picturesSent == 0);
        // Saving must touch nothing beyond the name and the picture.
        QCOMPARE(requestsNamed(QStringLiteral("pluvo.setFavorite")).size(), 0);
        QCOMPARE(requestsNamed(QStringLiteral("pluvo.setNotifications")).size(), 0);
    }

    // Opened again after it hid, the popover starts over on the page asked for.
    void reopensOnItsFirstPage()
    {
        // Leaves the popover twice on a page other than the list, once by the close button and
        // once by Escape, then reopens it. The page must be the one asked for, not the one it was
        // left on.
        CloudConversation cloud(true);
        QVERIFY(cloud.open());
        QVERIFY(cloud.click(QStringLiteral("spaceAction_%1").arg(Notify)));
        QTRY_COMPARE(cloud.page(), QStringLiteral("notificationSettings"));
        QVERIFY(cloud.click("closeButton"));
        QTRY_VERIFY(!cloud.popover->isVisible());
        QVERIFY(cloud.open());
        QTRY_COMPARE(cloud.page(), QStringLiteral("spaceActionsList"));
        QVERIFY(cloud.click(QStringLiteral("spaceAction_%1").arg(Edit)));
        QTRY_COMPARE(cloud.page(), QStringLiteral("editSpaceSettings"));
        QTest::keyClick(cloud.popover, Qt::Key_Escape);
        QTRY_VERIFY(!cloud.popover->isVisible());
        QVERIFY(cloud.open(true));
        QTRY_COMPARE(cloud.page(), QStringLiteral("notificationSettings"));
    }

    // Outside the cloud service a conversation has no popover.
    void noPopoverOutsideTheCloud()
    {
        // Built without the "pluvo" argument that CloudConversation gives its fixture, so the
        // session has a chat but no Pluvo conversation behind it.
        TestSupport::ConversationFixture fixture;
        Utils::CommunicationSessionUiData* uiData =
            fixture.simulated(kPeer, {{QStringLiteral("chat"), true}, {QStringLiteral("contact"), kPeer}});
        QVERIFY(uiData);
        QVERIFY(!fixture.simulatedSession()->getChatInterface()->getPluvoConversation());
        uiData->showSpaceActionsPopover();
        // Looks at every top-level window of the application, so a popover still left from an
        // earlier test would fail this check as well.
        for (QWindow* window : QGuiApplication::topLevelWindows())
            QVERIFY(!qobject_cast<PluvoSpaceActionsPopover*>(window));
    }
};

KC_OFFSCREEN_TEST_MAIN(TestPluvoSpaceActionsPopover, ZULKApplication, Made)
#include "tst_pluvo_space_actions_popover.moc"
