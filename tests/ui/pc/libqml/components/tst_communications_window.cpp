// The conversation window's view, context, shortcuts, geometry and settings.
#include "libqml/components/communications_window.h"

#include "Models/error_info_model.h"
#include "Utils/Menu/keyboard_shortcuts.h"
#include "Utils/communication_session_ui_data.h"
#include "Models/creation_ui_modes.h"
#include "Utils/creation_ui_data.h"
#include "Models/tabbed_communications_model.h"

#include <application_setting_guard.h>
#include <chat_conversation.h>
#include <communications_window_fixture.h>
#include <conversation_fixture.h>
#include <creation_fixture.h>
#include <log_capture.h>
#include <main_window_fixture.h>
#include <pinned_now.h>
#include <qt_warnings.h>
#include <session_image_providers.h>
#include <sim_part.h>
#include <user_setting_guard.h>

#include <Zelq/Controllers/ChatType.h>
#include <Zelq/Controllers/CommunicationSession.h>
#include <Zelq/MediaEngine/CallBasePtr.h>
#include <Zelq/MediaEngine/CallControllerBase.h>

#include <QAbstractItemModelTester>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QPointer>
#include <QScopeGuard>
#include <QQmlContext>
#include <QQuickItem>
#include <QScreen>
#include <QSignalSpy>
#include <QStandardItemModel>
#include <QTest>

#include <functional>
#include <memory>

using QML::CommunicationsWindow;
using Utils::KeyboardShortcuts;
using Zelq::Controllers::CommunicationSession;
using Zelq::MediaEngine::CallBasePtr;

namespace {
const QString kPeer = QStringLiteral("ada@example.test");
// The user setting that the dark mode test changes through its guard.
constexpr int kDarkMode = 43;
// Keys of the stored window geometry. The position is that of the window without its frame, while
// width and height include the frame.
constexpr int kX = 13, kY = 14, kWidth = 15, kHeight = 16;

// Banner rows as the banner view reads them.
class BannerRows : public QStandardItemModel
{
public:
    QHash<int, QByteArray> roleNames() const override
    {
        // Starts from the base names, so the title and the status tip stay readable by name beside
        // the added role.
        QHash<int, QByteArray> names = QStandardItemModel::roleNames();
        // The number lies above Qt::UserRole (256), so it cannot clash with a built-in role.
        // addRow() must store its value under the same number.
        names.insert(367, "allowIgnore");
        return names;
    }
    void addRow(const QString& title)
    {
        // The constructor puts the title in the display role. appendRow() later hands the item to
        // the model, which then owns it.
        auto* item = new QStandardItem(title);
        // The roles are filled before the row is appended, so a view told of the new row finds it
        // complete.
        item->setData(QString(), Qt::StatusTipRole);
        item->setData(false, 367);
        appendRow(item);
    }
};
} // namespace

// Each test declares its fixture before its window, or deletes the window itself, so the window
// goes while the session and the data it points to still exist. Keep that order when adding tests:
// context properties such as the error model are borrowed in the same way.
class TestCommunicationsWindowView : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { m_Environment = std::make_unique<TestSupport::WindowEnvironment>(); }
    void cleanupTestCase() { m_Environment.reset(); }

    void viewLoadsWithoutWarnings_data()
    {
        QTest::addColumn<QString>("variant");
        QTest::addColumn<bool>("creation");
        // Object name of the item that the window must load for this kind of tab.
        QTest::addColumn<QString>("contentName");
        QTest::newRow("conversation") << "desktop" << false << "communicationUi";
        QTest::newRow("creation tab") << "desktop" << true << "creationUi";
        QTest::newRow("meeting edition") << "ondrel" << false << "communicationUi";
    }
    void viewLoadsWithoutWarnings()
    {
        QFETCH(QString, variant);
        QFETCH(bool, creation);
        QFETCH(QString, contentName);
        TestSupport::ConversationFixture f({}, variant);
        f.conversation(kPeer);
        // Needs neither factory nor session here, since only the document that the window picks
        // for a creation tab is under test.
        Utils::CreationUiData creationTab(nullptr, nullptr, 0);
        Models::ErrorInfoModel errors(f.session());
        // Started after the fixture and the models, so that the warnings counted come from the
        // window and its document.
        TestSupport::QtWarningCollector warnings;
        // Exactly one of the two data pointers is set; that choice decides between conversation
        // and creation content.
        TestSupport::CommunicationsWindowUnderTest window(f, creation ? nullptr : f.uiData(), creation ? &creationTab : nullptr);
        // The meeting edition's banner reads the model its conversation helper gives it.
        window->setContextProperty(QStringLiteral("errorInfoModel"), &errors);

        // Its lines serve as the failure message if Activate() returns false.
        TestSupport::LogCapture log;
        QVERIFY2(window->Activate(), qPrintable(log.texts(4).join(QLatin1Char('\n'))));
        auto* root = qobject_cast<QQuickItem*>(window->rootObject());
        QVERIFY(root);
        QQuickItem* content = nullptr;
        // The assignment is repeated on each try, so content holds the item as soon as the loader
        // has created it.
        QTRY_VERIFY((content = root->findChild<QQuickItem*>(contentName)));
        // Found while the asynchronous loader still incubates it; marked once loaded.
        QTRY_COMPARE(content->property("usedInCommsWindow").toBool(), true);
        QCOMPARE(root->findChild<QObject*>(QStringLiteral("titleLine"))->property("text").toString(),
                 QCoreApplication::applicationName());
        const bool meeting = variant == QLatin1String("ondrel");
        // The banner is expected to be up in the ondrel variant and absent in the desktop one.
        QCOMPARE(root->findChild<QObject*>(QStringLiteral("errorBanner"))->property("status").toInt(),
                 int(meeting ? 1 : 0));
        QCOMPARE(warnings.lines(), QStringList());
    }

    // The meeting window's banner place follows a new row smoothly: when the banner itself
    // has grown to a full row, the conversation below has not yet moved all the way down.
    void meetingBannerPlaceGrowsSmoothly()
    {
        TestSupport::ConversationFixture f({}, QStringLiteral("ondrel"));
        f.conversation(kPeer);
        // Starts empty, which gives the baseline of a banner place with height 0.
        BannerRows rows;
        TestSupport::QtWarningCollector warnings;
        TestSupport::CommunicationsWindowUnderTest window(f, f.uiData());
        // Set after the window is built but before Activate(), which loads the document that reads
        // the model.
        window->setContextProperty(QStringLiteral("errorInfoModel"), &rows);
        QVERIFY(window->Activate());
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window.window.data()));
        auto* root = qobject_cast<QQuickItem*>(window->rootObject());
        QVERIFY(root);
        auto* area = root->findChild<QQuickItem*>(QStringLiteral("errorBannerArea"));
        auto* banner = root->findChild<QQuickItem*>(QStringLiteral("errorBanner"));
        auto* content = root->findChild<QQuickItem*>(QStringLiteral("communicationsWindowContent"));
        QVERIFY(area && banner && content);
        // The banner must have loaded before the row is added, or its growth could not be followed
        // from zero.
        QTRY_COMPARE(banner->property("status").toInt(), 1);
        QCOMPARE(area->height(), 0.0);
        QCOMPARE(content->y(), area->y());

        // -1 means that the banner has not yet reached a full row; 0 is a valid reading.
        qreal placeWhenBannerFull = -1;
        // Receiver for the connection below. It is destroyed before the variable that the lambda
        // writes to, which ends the connection in time.
        QObject context;
        // Notes the place's height at the moment the banner first reaches 28, and the test on < 0
        // keeps later changes from overwriting it. A place still at 12 then gives 12 and passes;
        // one that jumped along gives 28 and fails below.
        connect(banner, &QQuickItem::heightChanged, &context, [&] {
            if (placeWhenBannerFull < 0 && banner->height() >= 28)
                placeWhenBannerFull = area->height();
        });
        rows.addRow(QStringLiteral("Calls are unavailable"));
        QTRY_VERIFY(placeWhenBannerFull >= 0);
        QVERIFY2(placeWhenBannerFull < 28, qPrintable(QString::number(placeWhenBannerFull)));
        // Once the movement ends, the place holds one full row and the conversation starts right
        // under it.
        QTRY_COMPARE(area->height(), 28.0);
        QTRY_COMPARE(content->y(), area->y() + 28);
        QCOMPARE(warnings.lines(), QStringList());
    }

    // A New Message tab for a contact with a chat history lists that history.
    void creationTabPreviewsTheChatHistory()
    {
        TestSupport::ConversationFixture f;
        const QString jid = QStringLiteral("preview@example.test");
        Zelq::Contacts::ContactPtr contact = TestSupport::addCreationContact(f.session(), jid, QStringLiteral("Pia"));
        QVERIFY(contact);
        // Stored newest first: the preview shows them in time order all the same.
        {
            // The clock is pinned to 09:01 for the note stored first and to 09:00 for the one
            // stored second, so storage order and time order disagree. Both pins end with this
            // block, before the tab and window are made.
            const QDateTime morning(QDate(2026, 3, 2), QTime(9, 0), Qt::UTC);
            TestSupport::PinnedNow later(morning.addSecs(60));
            TestSupport::simChat().addChatHistory(jid, Zelq::Controllers::ChatType::E1To1,
                                                  {TestSupport::ownJid(f.session()), jid},
                                                  {QStringLiteral("second note")});
            TestSupport::PinnedNow earlier(morning);
            TestSupport::simChat().addChatHistory(jid, Zelq::Controllers::ChatType::E1To1,
                                                  {TestSupport::ownJid(f.session()), jid},
                                                  {QStringLiteral("first note")});
        }
        // The tab starts without a contact, so there is no history to list until appendContacts()
        // below.
        Utils::CreationUiData creationTab(nullptr, f.session(), Models::CreationUiModes::NewMessage);
        TestSupport::QtWarningCollector warnings;
        TestSupport::CommunicationsWindowUnderTest window(f, nullptr, &creationTab);
        QVERIFY(window->Activate());
        // Rows settle their heights as they load; the list lays them out again when drawn.
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window.window.data()));
        // Added with the window already on screen, so the history has to appear in answer to the
        // new contact.
        creationTab.appendContacts({contact});

        auto* root = qobject_cast<QQuickItem*>(window->rootObject());
        QVERIFY(root);
        QQuickItem* history = nullptr;
        QTRY_VERIFY((history = root->findChild<QQuickItem*>(QStringLiteral("history"))));
        QTRY_COMPARE(history->property("count").toInt(), 2);
        // Oldest first, from the top.
        const auto shownTexts = [history] {
            // Keyed by vertical position, because childItems() does not promise the order on
            // screen. Rows at 40 and 0 come out of values() as 0, then 40, which is top to bottom.
            QMap<qreal, QString> byPlace;
            auto* content = history->property("contentItem").value<QQuickItem*>();
            for (QQuickItem* row : content ? content->childItems() : QList<QQuickItem*>()) {
                auto* text = row->findChild<QQuickItem*>(QStringLiteral("messageText"));
                QString plain;
                // Skips hidden rows and children without a message text. getText() over the full
                // length returns the text without its formatting, so it can be compared with the
                // stored note.
                if (text && row->isVisible()
                    && QMetaObject::invokeMethod(text, "getText", Q_RETURN_ARG(QString, plain), Q_ARG(int, 0),
                                                 Q_ARG(int, text->property("length").toInt())))
                    byPlace.insert(row->y(), plain);
            }
            return byPlace.values();
        };
        const QStringList expected{QStringLiteral("first note"), QStringLiteral("second note")};
        QStringList shown;
        // Each try reads the rows again and keeps the result in shown, so a failure prints the
        // last list seen, with its entries divided by bars.
        QTRY_VERIFY2((shown = shownTexts()) == expected, qPrintable(shown.join(QLatin1Char('|'))));
        QVERIFY2(warnings.lines().isEmpty(), qPrintable(warnings.lines().join(QLatin1Char('\n'))));
    }

    // A cloud conversation's history shows files as attachment rows and its readers under
    // the messages.
    void cloudConversationShowsAttachmentsAndReaders()
    {
        const QString peer = QStringLiteral("hugo.harrowby@kestrov.invalid");
        TestSupport::ChatConversation conversation(peer, QStringLiteral("pluvo"), true);
        QVERIFY(conversation.uiData);
        // The peer has to be a participant before being marked as a reader, and both happen before
        // the window opens.
        TestSupport::simConversations().participantJoins(peer, peer);
        TestSupport::simConversations().setParticipantReader(peer, peer, true);
        // Offers a file in the chat; this is the message that must turn into an attachment row.
        QVERIFY(conversation.offer(QStringLiteral("plan.pdf"), 2048));
        // Declared before the window, so the image providers are still there while the window's
        // document is in use.
        TestSupport::SessionImageProviders providers(conversation.fixture.factory());
        TestSupport::QtWarningCollector warnings;
        TestSupport::CommunicationsWindowUnderTest window(conversation.fixture, conversation.uiData);
        QVERIFY(window->Activate());
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window.window.data()));
        auto* root = qobject_cast<QQuickItem*>(window->rootObject());
        QVERIFY(root);
        QQuickItem* attachment = nullptr;
        // Rows and the footer hang in the list's visual tree only.
        const std::function<QQuickItem*(QQuickItem*, const QString&)> find = [&find](QQuickItem* item,
                                                                                   const QString& name) {
            // Checks the item itself, then searches its visual children depth first, so the first
            // match from the top is returned.
            if (item->objectName() == name)
                return item;
            for (QQuickItem* child : item->childItems())
                if (QQuickItem* found = find(child, name))
                    return found;
            // The cast gives this return the same type as the others; a bare nullptr would break
            // the lambda's return type deduction.
            return static_cast<QQuickItem*>(nullptr);
        };
        QTRY_VERIFY((attachment = find(root, QStringLiteral("PluvoFileTransferDelegate"))));
        QTRY_VERIFY(attachment->isVisible());
        QQuickItem* readers = nullptr;
        QTRY_VERIFY((readers = find(root, QStringLiteral("pluvoChatReadersList"))));
        // One entry, for the single participant marked as a reader above.
        QTRY_COMPARE(readers->property("count").toInt(), 1);
        QVERIFY(readers->isVisible());
        // The result is used without a null check, so this item has to exist in the tree even
        // while it is hidden.
        QVERIFY(!find(root, QStringLiteral("typingNotification"))->isVisible());
        QVERIFY2(warnings.lines().isEmpty(), qPrintable(warnings.lines().join(QLatin1Char('\n'))));
    }

    void contextNamesTheShownTab_data()
    {
        QTest::addColumn<bool>("creation");
        QTest::newRow("conversation") << false;
        QTest::newRow("creation tab") << true;
    }
    void contextNamesTheShownTab()
    {
        QFETCH(bool, creation);
        TestSupport::ConversationFixture f;
        f.conversation(kPeer);
        Utils::CreationUiData creationTab(nullptr, nullptr, 0);
        // Null for a creation tab, and the checks below expect the same null back from the
        // window's context.
        Utils::CommunicationSessionUiData* uiData = creation ? nullptr : f.uiData();
        TestSupport::CommunicationsWindowUnderTest window(f, uiData, creation ? &creationTab : nullptr);
        QVERIFY(window->Activate());
        QQmlContext* context = qmlContext(window->rootObject());
        QVERIFY(context);

        // tabData must name whichever tab is shown, while commsSessionUiData and creationUiData
        // are each null when the other kind is shown.
        QObject* shown = creation ? static_cast<QObject*>(&creationTab) : static_cast<QObject*>(uiData);
        QCOMPARE(context->contextProperty(QStringLiteral("tabData")).value<QObject*>(), shown);
        QCOMPARE(context->contextProperty(QStringLiteral("commsSessionUiData")).value<QObject*>(),
                 static_cast<QObject*>(uiData));
        QCOMPARE(context->contextProperty(QStringLiteral("creationUiData")).value<QObject*>(),
                 creation ? static_cast<QObject*>(&creationTab) : static_cast<QObject*>(nullptr));
        QVERIFY(context->contextProperty(QStringLiteral("commsDragDropHandler")).value<QObject*>());
        QCOMPARE(window->getSession(), creation ? static_cast<CommunicationSession*>(nullptr) : uiData->getSession());
        // A creation tab brings a fixed title; a conversation brings its own.
        QCOMPARE(window->title(), creation ? QStringLiteral("New Message") : uiData->getTitle());
    }

    // Debug-window shortcuts exist for a conversation only.
    void shortcutsOnlyForConversations_data()
    {
        QTest::addColumn<bool>("creation");
        QTest::addColumn<int>("shortcut");
        // Expected number of signals after one key press: 1 for the window that the shortcut
        // belongs to, 0 for the other.
        QTest::addColumn<int>("debugSignals");
        QTest::addColumn<int>("sessionDebugSignals");
        QTest::newRow("call debug") << false << int(KeyboardShortcuts::sShowCallDebugInfoWindow) << 1 << 0;
        QTest::newRow("call debug 2") << false << int(KeyboardShortcuts::sShowCallDebugInfoWindow2) << 1 << 0;
        QTest::newRow("session debug") << false << int(KeyboardShortcuts::sShowOndSessionDebugWindow) << 0 << 1;
        QTest::newRow("creation: call debug") << true << int(KeyboardShortcuts::sShowCallDebugInfoWindow) << 0 << 0;
        QTest::newRow("creation: session debug") << true << int(KeyboardShortcuts::sShowOndSessionDebugWindow) << 0 << 0;
    }
    void shortcutsOnlyForConversations()
    {
        QFETCH(bool, creation);
        QFETCH(int, shortcut);
        QFETCH(int, debugSignals);
        QFETCH(int, sessionDebugSignals);
        TestSupport::ConversationFixture f;
        f.conversation(kPeer);
        Utils::CreationUiData creationTab(nullptr, nullptr, 0);
        // Activate() is not called: the shortcuts have to work on the window itself, without its
        // document.
        TestSupport::CommunicationsWindowUnderTest window(f, creation ? nullptr : f.uiData(), creation ? &creationTab : nullptr);
        QSignalSpy debug(window.window.data(), &CommunicationsWindow::showCallDebugInfoWindow);
        QSignalSpy sessionDebug(window.window.data(), &CommunicationsWindow::showOndSessionDebugWindow);

        TestSupport::LogCapture log;
        // The counts are read straight after the press, so the signals have to be raised while the
        // key is handled.
        TestSupport::pressShortcut(window.window, KeyboardShortcuts::Shortcut(shortcut));
        QCOMPARE(debug.count(), debugSignals);
        QCOMPARE(sessionDebug.count(), sessionDebugSignals);
        // The log line is checked for the first call debug shortcut alone, and not for a creation
        // tab, where the press must do nothing.
        if (shortcut == KeyboardShortcuts::sShowCallDebugInfoWindow && !creation)
            QVERIFY(log.texts(1).contains(
                QStringLiteral("Show call debug window shortcut hit in communications window.")));
    }

    void muteShortcutOnlyInFullScreen_data()
    {
        QTest::addColumn<bool>("fullScreen");
        QTest::newRow("normal") << false;
        QTest::newRow("full screen") << true;
    }
    void muteShortcutOnlyInFullScreen()
    {
        QFETCH(bool, fullScreen);
        TestSupport::ConversationFixture f({}, QString(), {QStringLiteral("media")});
        f.conversation(kPeer);
        // A real call is needed, because the effect of the shortcut is read from the call's
        // microphone.
        CallBasePtr* call = f.session()->callController()->startCall(kPeer, false);
        QVERIFY(call);
        // Waits until the controller reports this call as active before the key is pressed.
        QTRY_VERIFY(f.session()->callController()->getActiveCall() == call);
        TestSupport::CommunicationsWindowUnderTest window(f, f.uiData());
        if (fullScreen) {
            window->showFullScreen();
            // The change to full screen may take a few events, and a press before it is done would
            // count as one in a normal window.
            QTRY_VERIFY(window->isFullscreen());
        }
        TestSupport::pressShortcut(window.window, KeyboardShortcuts::sMute);
        // The flag doubles as the expected result: muted in full screen, still live in a normal
        // window.
        QCOMPARE(call->isMicrophoneMuted(), fullScreen);
    }

    void storingKeepsNormalGeometry_data()
    {
        QTest::addColumn<bool>("maximise");
        QTest::newRow("normal") << false;
        QTest::newRow("maximised") << true;
    }
    void storingKeepsNormalGeometry()
    {
        QFETCH(bool, maximise);
        // Covers the four geometry keys, which this test both writes and reads.
        TestSupport::ApplicationSettingGuard settings({kX, kY, kWidth, kHeight});
        TestSupport::ConversationFixture f;
        f.conversation(kPeer);
        // Held directly and not through the wrapper used elsewhere, so the test decides when the
        // window is destroyed.
        auto window = std::make_unique<TestSupport::TestCommunicationsWindow>(f.session(), f.uiData(), nullptr, f.factory(), false,
                                                   nullptr, nullptr, nullptr);
        const QRect normal(140, 120, 800, 620);
        window->setGeometry(normal);
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
        // Set a second time because a window system may move or resize a window when it first
        // appears.
        window->setGeometry(normal);
        QTRY_COMPARE(window->geometry(), normal);
        // Read before maximising, as a maximised window can have other margins than the normal
        // one.
        const QMargins frame = window->frameMargins();
        if (maximise) {
            window->showMaximized();
            QTRY_VERIFY(window->windowStates() & Qt::WindowMaximized);
        }
        // As the application's close announcement or the conversation's end has it do.
        window->storeGeometry();
        // Both rows expect the normal rectangle, so a maximised window must not store the size it
        // has on screen.
        QCOMPARE(settings.value(kX).toInt(), normal.x());
        QCOMPARE(settings.value(kY).toInt(), normal.y());
        // With margins of 1 left and right, 30 on top and 1 below, 800 by 620 is stored as 802 by
        // 651.
        QCOMPARE(settings.value(kWidth).toInt(), normal.width() + frame.left() + frame.right());
        QCOMPARE(settings.value(kHeight).toInt(), normal.height() + frame.top() + frame.bottom());

        // The spy outlives the window, so the count can still be read after the reset.
        QSignalSpy destroying(window.get(), &CommunicationsWindow::aboutToBeDestroyed);
        window.reset();
        QCOMPARE(destroying.count(), 1);
    }

    // A window that a close request lets go leaves its normal geometry for the next detached
    // window; one that stays open writes nothing.
    void closingStoresGeometry_data()
    {
        QTest::addColumn<QString>("shown");
        QTest::addColumn<bool>("closes");
        QTest::newRow("creation tab without entered data") << "creation" << true;
        QTest::newRow("conversation popped into the main window") << "popIn" << true;
        QTest::newRow("creation tab with entered data") << "enteredData" << false;
    }
    void closingStoresGeometry()
    {
        QFETCH(QString, shown);
        QFETCH(bool, closes);
        TestSupport::ApplicationSettingGuard settings({kX, kY, kWidth, kHeight});
        // Differs from the window's own 790 by 610, so an unwanted write shows up and so does a
        // missing one.
        const QSize unchanged(1234, 987);
        settings.set(kWidth, unchanged.width());
        settings.set(kHeight, unchanged.height());
        TestSupport::ConversationFixture f;
        f.conversation(kPeer);
        Models::TabbedCommunicationsModel tabs;
        QAbstractItemModelTester tester(&tabs, QAbstractItemModelTester::FailureReportingMode::QtTest);
        // The tab owns its close question, which goes with it.
        QPointer<Utils::CreationUiData> creation;
        if (shown != QLatin1String("popIn"))
            creation = new Utils::CreationUiData(f.factory(), f.session(), Models::CreationUiModes::NewMessage);
        // Runs after the window is gone, because it is declared before it, and also on an early
        // return or a failed check. Deleting a null pointer does nothing, which covers the popIn
        // row.
        const auto dropTab = qScopeGuard([&creation] { delete creation.data(); });
        // Entered data makes the tab ask before it closes; the dragged tab tells the model that
        // the conversation has moved to the main window.
        if (shown == QLatin1String("enteredData"))
            creation->setHasInputData(true);
        else if (shown == QLatin1String("popIn"))
            tabs.setDraggedTabData(f.uiData());
        // The pointer to the tab decides here as well: popIn leaves it null, so that window shows
        // the conversation.
        TestSupport::CommunicationsWindowUnderTest window(f, creation ? nullptr : f.uiData(), creation, &tabs);
        const QRect normal(150, 110, 790, 610);
        window->setGeometry(normal);
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window.window.data()));
        window->setGeometry(normal);
        QTRY_COMPARE(window->geometry(), normal);
        const QMargins frame = window->frameMargins();

        window->close();
        if (!closes) {
            // The close request was answered with a question: the dialog exists, the window stays
            // and the stored size is untouched.
            QTRY_VERIFY(creation->getCloseConfirmationDialog());
            QVERIFY(window.window);
            QCOMPARE(QSize(settings.value(kWidth).toInt(), settings.value(kHeight).toInt()), unchanged);
            return;
        }
        // The window is expected to be destroyed and not merely hidden, so the geometry below was
        // stored before it went.
        QTRY_VERIFY(!window.window);
        QCOMPARE(settings.value(kX).toInt(), normal.x());
        QCOMPARE(settings.value(kY).toInt(), normal.y());
        QCOMPARE(settings.value(kWidth).toInt(), normal.width() + frame.left() + frame.right());
        QCOMPARE(settings.value(kHeight).toInt(), normal.height() + frame.top() + frame.bottom());
    }

    // The meeting edition reads the saved geometry back; the full client cascades new windows.
    void meetingEditionRestoresGeometry()
    {
        const QRect saved(60, 80, 900, 700);
        // Asks for the whole rectangle, from (60, 80) to 960 across and 780 down, inside the area
        // left free by panels and docks.
        if (!QGuiApplication::primaryScreen()->availableGeometry().contains(saved))
            QSKIP("The screen cannot hold the saved rectangle; the window would be re-centred.");
        TestSupport::ApplicationSettingGuard settings({kX, kY, kWidth, kHeight});
        // Written before the window is built, because its size is already checked before
        // Activate().
        settings.set(kX, saved.x());
        settings.set(kY, saved.y());
        settings.set(kWidth, saved.width());
        settings.set(kHeight, saved.height());
        TestSupport::ConversationFixture f({}, QStringLiteral("ondrel"));
        f.conversation(kPeer);
        Models::ErrorInfoModel errors(f.session());
        TestSupport::CommunicationsWindowUnderTest window(f, f.uiData());
        window->setContextProperty(QStringLiteral("errorInfoModel"), &errors);
        QCOMPARE(window->size(), saved.size());
        QVERIFY(window->Activate());
        // Checked again because loading the document must not change the restored size.
        QCOMPARE(window->size(), saved.size());
        QCOMPARE(window->position(), saved.topLeft());
    }

    void firstSizeIsTheMinimum()
    {
        TestSupport::ConversationFixture f;
        f.conversation(kPeer);
        TestSupport::CommunicationsWindowUnderTest window(f, f.uiData());
        // The first size and the computed minimum must agree, so a new window opens no larger than
        // its smallest allowed size.
        QCOMPARE(window->size(), QSize(756, 598));
        QCOMPARE(window->computeMinimumSize(), QSize(756, 598));
    }

    void darkModeFollowsTheUserSetting()
    {
        TestSupport::ConversationFixture f;
        TestSupport::UserSettingGuard darkMode(f.session(), kDarkMode);
        // Set before the window exists, to show that the first value is read from the setting and
        // does not wait for a change.
        darkMode.set(true);
        f.conversation(kPeer);
        TestSupport::CommunicationsWindowUnderTest window(f, f.uiData());
        QCOMPARE(window->isDarkModeEnabled(), true);
        QSignalSpy changed(window.window.data(), &CommunicationsWindow::darkModeChanged);
        darkMode.set(false);
        // Read at once: the window must react within the call that changes the setting. The
        // signal's argument and the getter must both give the new value.
        QCOMPARE(changed.count(), 1);
        QCOMPARE(changed.at(0).at(0).toBool(), false);
        QCOMPARE(window->isDarkModeEnabled(), false);
    }

    void visibilityIsAnnounced()
    {
        TestSupport::ConversationFixture f;
        f.conversation(kPeer);
        // A plain pointer, since deleting the window is one of the steps under test.
        auto* window = new TestSupport::TestCommunicationsWindow(f.session(), f.uiData(), nullptr, f.factory(), false, nullptr,
                                      nullptr, nullptr);
        QList<bool> announced;
        // The lambda writes to a local list, which is sound because the window, and the connection
        // with it, is deleted before the list goes out of scope.
        connect(window, &CommunicationsWindow::windowVisible, this,
                [&announced, window](bool visible, const CommunicationsWindow* sender) {
                    // A mismatch returns from the lambda before the value is added, so the list
                    // checked at the end comes up short as well.
                    QCOMPARE(sender, window);
                    announced << visible;
                });
        window->show();
        window->hide();
        delete window;
        // One entry for show, one for hide and one for the deletion, which announces false again
        // although the window is already hidden.
        QCOMPARE(announced, QList<bool>({true, false, false}));
    }

private:
    // Shared by all tests: created before the first window and released after the last one is
    // gone.
    std::unique_ptr<TestSupport::WindowEnvironment> m_Environment;
};

QTEST_MAIN(TestCommunicationsWindowView)

#include "tst_communications_window.moc"
