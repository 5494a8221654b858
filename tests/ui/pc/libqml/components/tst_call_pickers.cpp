// The pickers of a call in its conversation view (add participants, transfer, park, keypad),
// the answer buttons of a ringing call and the main window's "More": pressed and typed on
// the real windows, checked by what reached the simulated service.
#include "zulk_application.h"
#include <test_main.h>

#include <app_call_session.h>
#include <clipboard_guard.h>
#include <main_window_fixture.h>
#include <main_window_root.h>
#include <manual_time.h>
#include <message_boxes.h>
#include <participants_pane.h>
#include <popup_menu_catcher.h>
#include <qt_warnings.h>
#include <search_manager_fixture.h>
#include <sim_camera.h>
#include <sim_requests.h>
#include <variant_guard.h>
#include <visual_items.h>
#include <window_context_menu.h>

#include "Utils/Menu/communications_window_menu_actions.h"
#include "Utils/communication_session_ui_data.h"
#include "Utils/communications_window_manager.h"
#include "Utils/menu_handler.h"
#include "libqml/components/communications_window.h"
#include "libqml/components/main_window.h"

#include <Zelq/Configuration/ConfigKey.h>
#include <Zelq/Controllers/CommsSessionController.h>
#include <Zelq/Controllers/CommunicationSession.h>
#include <Zelq/MediaEngine/CallBasePtr.h>
#include <Zelq/Simulation/Service.h>
#include <Zelq/Simulation/Timing.h>

#include <QAction>
#include <QClipboard>
#include <QGuiApplication>
#include <QMenu>
#include <QPointer>
#include <QQuickItem>
#include <QTest>

#include <memory>

using TestSupport::AppCallSession;
using TestSupport::findVisualItem;
using TestSupport::requestsNamed;
using TestSupport::serverCall;
using TestSupport::simService;
using Zelq::MediaEngine::CallBasePtr;
using Session = Zelq::Controllers::CommunicationSession;

namespace {

const QString kInes = QStringLiteral("ines.lindqvale@kestrov.invalid");
const QString kElsa = QStringLiteral("elsa.nettlecombe@kestrov.invalid");
const QString kHugo = QStringLiteral("hugo.harrowby@kestrov.invalid");

// The first visible item of that name below root.
QQuickItem* shown(QQuickItem* root, const QString& name)
{
    for (QQuickItem* item : TestSupport::itemsNamed(root, name))
        if (item->isVisible())
            return item;
    return nullptr;
}

// A call from Ines with the transfer, conference and park buttons on. Its controls show in a
// window of its own (ownView) or in the main window's active row. In the UCaaS variant the
// conversation searches contacts; transferType is configuration 114.
struct PickerCall
{
    PickerCall(ZULKApplication* app, bool ownView, bool answer = true, const QString& transferType = QString(),
               bool search = false, const QVariantMap& opts = {})
        : app(app)
        , variant(search ? new TestSupport::VariantGuard(QStringLiteral("ucaas")) : nullptr)
        , fixture(app, configuration(ownView, transferType))
        , ownView(ownView)
    {
        conversation = fixture.ring(kInes, opts, &callId);
        if (!conversation)
            return;
        clock.advance(0);
        if (answer) {
            if (!fixture.answerFromActions(conversation))
                return;
            clock.advance(simService()->timing().serverRoundTrip);
        }
        call = conversation->getCall();
    }
    static QMap<int, QVariant> configuration(bool ownView, const QString& transferType)
    {
        QMap<int, QVariant> values{{Zelq::Configuration::KWindowPolicy, QStringLiteral("always")},
                                     {Zelq::Configuration::KAudioCallsEnabled, true},
                                     {Zelq::Configuration::KOpenUiForAudioCall, ownView},
                                     {Zelq::Configuration::KTransferToMenu, true},
                                     {Zelq::Configuration::KTransferButton, true},
                                     {Zelq::Configuration::KConferenceButton, true},
                                     {Zelq::Configuration::KCallParkButton, true},
                                     // Video calls are offered.
                                     {Zelq::Configuration::KDefaultCallTypeChoice, true}};
        if (!transferType.isEmpty())
            values.insert(Zelq::Configuration::KCallTransferType, transferType);
        return values;
    }

    bool connected() const { return call && call->getCallState() == CallBasePtr::Connected; }
    QQuickItem* root() const
    {
        if (ownView) {
            QML::CommunicationsWindow* window = fixture.comms()->getWindow(conversation);
            return window ? window->contentItem() : nullptr;
        }
        return app->mainWindow() ? app->mainWindow()->contentItem() : nullptr;
    }
    // The window that shows the call, shown and exposed.
    bool showWindow()
    {
        QQuickWindow* window = app->mainWindow();
        if (ownView && !QTest::qWaitFor([&]() { return (window = fixture.comms()->getWindow(conversation)) != nullptr; }))
            return false;
        // Typed keys go to the active window; the main window keeps the focus while it shows.
        if (ownView)
            app->mainWindow()->hide();
        window->show();
        window->requestActivate();
        return QTest::qWaitForWindowExposed(window) && QTest::qWaitForWindowActive(window);
    }
    QQuickWindow* window() const { return root() ? root()->window() : nullptr; }
    QQuickItem* item(const QString& name) const { return shown(root(), name); }
    Utils::CommunicationSessionUiData* uiData() const { return fixture.comms()->getUiData(conversation); }
    bool picker(const char* flag) const { return uiData() && uiData()->property(flag).toBool(); }
    // The main window's active rows have grown to their full height (it animates them, and
    // clips what does not fit yet).
    bool rowsSettled() const { return ownView || TestSupport::activeRowsSettled(root()); }
    // Clicks the item once it is shown and settled.
    bool click(const QString& name) const { return rowsSettled() && TestSupport::clickItem(item(name)); }
    // Presses the button once, when it shows; true once its picker is open.
    bool open(const QString& button, const char* flag) const
    {
        if (picker(flag))
            return false;
        bool clicked = false;
        return QTest::qWaitFor([&] { return clicked || (clicked = click(button)); })
               && QTest::qWaitFor([&] { return picker(flag); });
    }
    Utils::MenuHandler* menuHandler() const
    {
        return TestSupport::contextObject<Utils::MenuHandler>(app->mainWindow(), "menuHandler");
    }
    // The window that shows the call takes the keys again (a window coming forward elsewhere
    // takes them away).
    bool activate() const
    {
        QQuickWindow* shownIn = window();
        if (!shownIn)
            return false;
        if (!shownIn->isActive())
            shownIn->requestActivate();
        return QTest::qWaitForWindowActive(shownIn);
    }
    // Types into the window's focus item, key by key.
    void type(const QString& text) const
    {
        for (const QChar key : text)
            QTest::keyClick(window(), key.toLatin1());
    }
    // Pastes the text into the window's focus item.
    void paste(const QString& text) const
    {
        QGuiApplication::clipboard()->setText(text);
        QTest::keyClick(window(), Qt::Key_V, Qt::ControlModifier);
    }
    // Lets the search and its answers run on the simulated clock until the result shows.
    QQuickItem* result(const QString& name)
    {
        clock.advance(simService()->timing().serverRoundTrip);
        for (QQuickItem* row : TestSupport::itemsNamed(root(), QStringLiteral("pickerResult")))
            if (row->isVisible() && TestSupport::findVisibleItemByText(row, name))
                return row;
        return nullptr;
    }

    TestSupport::QtWarningCollector warnings;
    ZULKApplication* app;
    std::unique_ptr<TestSupport::VariantGuard> variant;
    TestSupport::DebounceGuard debounce{0};
    AppCallSession fixture;
    TestSupport::ManualTime clock;
    bool ownView;
    QString callId;
    QPointer<Session> conversation;
    QPointer<CallBasePtr> call;
};

#define VERIFY_NO_WARNINGS(c) QVERIFY2((c).warnings.lines().isEmpty(), qPrintable((c).warnings.lines().join(QLatin1Char('\n'))))

} // namespace

class TestCallPickers : public QObject
{
    Q_OBJECT
public:
    ZULKApplication* app = nullptr;

private slots:
    // The park number takes digits only, blanks of a pasted number go; Return parks the call
    // there and closes the picker.
    void parkAtTypedNumber()
    {
        PickerCall c(app, true);
        QVERIFY(c.connected());
        QVERIFY(c.showWindow());
        QVERIFY(c.open(QStringLiteral("callControlPark"), "callParkVisible"));
        QTRY_VERIFY(c.item(QStringLiteral("callParkPicker")));
        QQuickItem* field = c.item(QStringLiteral("parkNumberField"));
        QVERIFY(field);
        QVERIFY(c.activate());
        QTRY_VERIFY(field->hasActiveFocus());
        c.type(QStringLiteral("7 0x1"));
        QCOMPARE(field->property("text").toString(), QStringLiteral("701"));
        simService()->clearRequests();
        QTest::keyClick(c.window(), Qt::Key_Return);
        QTRY_COMPARE(requestsNamed(QStringLiteral("call.park")).size(), 1);
        QCOMPARE(requestsNamed(QStringLiteral("call.park")).first().value(QStringLiteral("target")).toString(),
                 QStringLiteral("701"));
        QVERIFY(!c.picker("callParkVisible"));
        VERIFY_NO_WARNINGS(c);
    }

    // A contact found by name in the transfer picker takes the call: at once for a blind
    // transfer; with talk-first the contact is called first and the call goes over from the
    // call menu's "Transfer to" once the contact answered.
    void transferToContactFound_data()
    {
        QTest::addColumn<QString>("transferType");
        QTest::newRow("blind") << QStringLiteral("blind");
        QTest::newRow("talk-first") << QStringLiteral("talk-first");
    }
    void transferToContactFound()
    {
        QFETCH(QString, transferType);
        const bool talkFirst = transferType == QLatin1String("talk-first");
        PickerCall c(app, true, true, transferType, true);
        QVERIFY(c.connected());
        QVERIFY(c.showWindow());
        bool clicked = false;
        QVERIFY(c.open(QStringLiteral("callControlTransfer"), "callTransferVisible"));
        QTRY_VERIFY(c.item(QStringLiteral("callTransferPicker")));
        QQuickItem* field = c.item(QStringLiteral("pickerSearchField"));
        QVERIFY(field);
        QVERIFY(c.activate());
        QTRY_VERIFY(field->hasActiveFocus());
        QCOMPARE(c.item(QStringLiteral("transferButton"))->property("label").toString(),
                 talkFirst ? QStringLiteral("Call First") : QStringLiteral("Transfer"));
        c.type(QStringLiteral("Elsa"));
        QQuickItem* elsa = nullptr;
        QTRY_VERIFY((elsa = c.result(QStringLiteral("Elsa Nettlecombe"))));
        simService()->clearRequests();
        clicked = false;
        QTRY_VERIFY(clicked || (clicked = TestSupport::clickItem(elsa)));
        QTRY_VERIFY(!c.picker("callTransferVisible"));
        if (!talkFirst) {
            QTRY_COMPARE(requestsNamed(QStringLiteral("comms.transferCall")).size(), 1);
            const QVariantMap asked = requestsNamed(QStringLiteral("comms.transferCall")).first();
            QCOMPARE(asked.value(QStringLiteral("target")).toString(), kElsa);
            QCOMPARE(asked.value(QStringLiteral("conversation")).toString(), kInes);
            VERIFY_NO_WARNINGS(c);
            return;
        }
        // Calling Elsa puts Ines's call on hold, which the user agrees to first.
        TestSupport::MessageBoxCleaner boxes;
        QTRY_COMPARE(TestSupport::messageBoxes(TestSupport::ShownBoxes, QStringLiteral("Confirm Call")).size(), 1);
        QVERIFY(TestSupport::clickButton(TestSupport::messageBoxes(TestSupport::ShownBoxes).first(), QStringLiteral("Yes")));
        // Elsa is called and answers; the call to Ines has not gone anywhere yet.
        Session* consultation = nullptr;
        QTRY_VERIFY((c.clock.advance(simService()->timing().serverRoundTrip),
                     (consultation = c.fixture.session()->commsSessionController()->getSession(kElsa)))
                    && consultation->getCall()
                    && consultation->getCall()->getCallState() == CallBasePtr::Connected);
        QVERIFY(requestsNamed(QStringLiteral("comms.transferCall")).isEmpty());
        // Back in Ines's window, the call menu hands her call over to Elsa.
        QVERIFY(c.showWindow());
        clicked = false;
        QTRY_VERIFY(clicked || (clicked = c.click(QStringLiteral("callControlMenu"))));
        clicked = false;
        QTRY_VERIFY(clicked || (clicked = c.click(QStringLiteral("callMenuItem_transfer"))));
        QQuickItem* target = nullptr;
        QTRY_VERIFY((target = TestSupport::findVisibleItemByText(c.item(QStringLiteral("callSubMenu")),
                                                                  QStringLiteral("Elsa Nettlecombe"))));
        clicked = false;
        QTRY_VERIFY(clicked || (clicked = TestSupport::clickItem(target)));
        QTRY_COMPARE(requestsNamed(QStringLiteral("comms.transferCall")).size(), 1);
        const QVariantMap asked = requestsNamed(QStringLiteral("comms.transferCall")).first();
        QCOMPARE(asked.value(QStringLiteral("conversation")).toString(), kInes);
        QCOMPARE(asked.value(QStringLiteral("target")).toString(), kElsa);
    }

    // A typed number goes without search, in the variant that has none.
    void transferToTypedNumber()
    {
        PickerCall c(app, true, true, QStringLiteral("blind"));
        QVERIFY(c.connected());
        QVERIFY(c.showWindow());
        bool clicked = false;
        QVERIFY(c.open(QStringLiteral("callControlTransfer"), "callTransferVisible"));
        QQuickItem* number = nullptr;
        QTRY_VERIFY((number = c.item(QStringLiteral("transferNumberField"))));
        // This variant has no contact search: no field offers one.
        QVERIFY(!c.item(QStringLiteral("pickerSearchField")));
        QCOMPARE(number->property("placeholderText").toString(), QStringLiteral("Enter a number"));
        clicked = false;
        QTRY_VERIFY(clicked || (clicked = TestSupport::clickItem(number)));
        QVERIFY(c.activate());
        QTRY_VERIFY(number->hasActiveFocus());
        c.paste(QStringLiteral("+1 555 0100"));
        QCOMPARE(number->property("text").toString(), QStringLiteral("+15550100"));
        simService()->clearRequests();
        clicked = false;
        QTRY_VERIFY(clicked || (clicked = c.click(QStringLiteral("transferButton"))));
        QTRY_COMPARE(requestsNamed(QStringLiteral("comms.transferCall")).size(), 1);
        QCOMPARE(requestsNamed(QStringLiteral("comms.transferCall")).first().value(QStringLiteral("number")).toString(),
                 QStringLiteral("+15550100"));
        VERIFY_NO_WARNINGS(c);
    }

    // A contact found in the add-participant picker is invited and joins after the server's
    // step: three parties make a conference, which shows its participants pane. An address
    // typed there and Return invite that address, who joins too.
    void addParticipantFromPicker()
    {
        PickerCall c(app, true, true, QString(), true);
        QVERIFY(c.connected());
        QVERIFY(c.showWindow());
        bool clicked = false;
        QVERIFY(c.open(QStringLiteral("callControlConference"), "addParticipantsVisible"));
        QTRY_VERIFY(c.item(QStringLiteral("addParticipantsPicker")));
        QQuickItem* field = c.item(QStringLiteral("pickerSearchField"));
        QVERIFY(field);
        QVERIFY(c.activate());
        QTRY_VERIFY(field->hasActiveFocus());
        TestSupport::ClipboardGuard clipboard;
        c.paste(QStringLiteral("Hugo\tH"));
        // A tab pasted into a name becomes a blank.
        QCOMPARE(field->property("text").toString(), QStringLiteral("Hugo H"));
        QQuickItem* hugo = nullptr;
        QTRY_VERIFY((hugo = c.result(QStringLiteral("Hugo Harrowby"))));
        simService()->clearRequests();
        clicked = false;
        QTRY_VERIFY(clicked || (clicked = TestSupport::clickItem(hugo)));
        QTRY_COMPARE(serverCall(c.callId).value(QStringLiteral("invited")).toStringList(), QStringList{kHugo});
        QTRY_VERIFY(!c.picker("addParticipantsVisible"));
        QVERIFY(!serverCall(c.callId).value(QStringLiteral("conference")).toBool());
        QCOMPARE(TestSupport::participantRowNames(c.root()), QStringList());

        c.clock.advance(simService()->timing().callRemoteAnswer);
        QCOMPARE(serverCall(c.callId).value(QStringLiteral("parties")).toStringList(), (QStringList{kInes, kHugo}));
        QVERIFY(serverCall(c.callId).value(QStringLiteral("conference")).toBool());
        QTRY_COMPARE(TestSupport::participantRowNames(c.root()).size(), 3);
        QVERIFY(TestSupport::participantRowNames(c.root()).contains(QStringLiteral("Ines Lindqvale")));
        QVERIFY(TestSupport::participantRowNames(c.root()).contains(QStringLiteral("Hugo Harrowby")));

        QVERIFY(c.open(QStringLiteral("callControlConference"), "addParticipantsVisible"));
        QVERIFY(c.activate());
        QTRY_VERIFY((field = c.item(QStringLiteral("pickerSearchField"))) && field->hasActiveFocus());
        c.type(kElsa);
        QTest::keyClick(c.window(), Qt::Key_Return);
        QTRY_COMPARE(serverCall(c.callId).value(QStringLiteral("invited")).toStringList(), QStringList{kElsa});
        c.clock.advance(simService()->timing().callRemoteAnswer);
        QCOMPARE(serverCall(c.callId).value(QStringLiteral("parties")).toStringList(),
                 (QStringList{kInes, kHugo, kElsa}));
        QTRY_COMPARE(TestSupport::participantRowNames(c.root()).size(), 4);
        QVERIFY(TestSupport::participantRowNames(c.root()).contains(QStringLiteral("Elsa Nettlecombe")));
        VERIFY_NO_WARNINGS(c);
    }

    // A party scripted to decline is invited from the picker and stays out: the call keeps
    // its two parties and no participants pane opens.
    void invitedPartyDeclines()
    {
        PickerCall c(app, true, true, QString(), true);
        QVERIFY(c.connected());
        QVERIFY(c.showWindow());
        QVERIFY(QMetaObject::invokeMethod(simService()->part(QStringLiteral("calls")), "declineInvitation",
                                          Q_ARG(QString, kHugo)));
        QVERIFY(c.open(QStringLiteral("callControlConference"), "addParticipantsVisible"));
        QQuickItem* field = nullptr;
        QVERIFY(c.activate());
        QTRY_VERIFY((field = c.item(QStringLiteral("pickerSearchField"))) && field->hasActiveFocus());
        c.type(QStringLiteral("Hugo"));
        QQuickItem* hugo = nullptr;
        QTRY_VERIFY((hugo = c.result(QStringLiteral("Hugo Harrowby"))));
        bool clicked = false;
        QTRY_VERIFY(clicked || (clicked = TestSupport::clickItem(hugo)));
        QTRY_COMPARE(serverCall(c.callId).value(QStringLiteral("invited")).toStringList(), QStringList{kHugo});
        c.clock.advance(simService()->timing().callRemoteAnswer);
        const QVariantMap state = serverCall(c.callId);
        QCOMPARE(state.value(QStringLiteral("declined")).toStringList(), QStringList{kHugo});
        QCOMPARE(state.value(QStringLiteral("parties")).toStringList(), QStringList{kInes});
        QVERIFY(!state.value(QStringLiteral("conference")).toBool());
        QCOMPARE(TestSupport::participantRowNames(c.root()), QStringList());
        VERIFY_NO_WARNINGS(c);
    }

    // Each picker, and the keypad the call menu opens, closes on Escape.
    void escapeClosesPicker_data()
    {
        QTest::addColumn<QStringList>("clicks");
        QTest::addColumn<QString>("picker");
        QTest::addColumn<QString>("flag");
        QTest::newRow("transfer") << QStringList{"callControlTransfer"} << "callTransferPicker" << "callTransferVisible";
        QTest::newRow("conference") << QStringList{"callControlConference"} << "addParticipantsPicker"
                                    << "addParticipantsVisible";
        QTest::newRow("park") << QStringList{"callControlPark"} << "callParkPicker" << "callParkVisible";
        QTest::newRow("keypad") << QStringList{"callControlMenu", "callMenuItem_dialpad"} << "inCallKeypad"
                                << "dialpadVisible";
    }
    void escapeClosesPicker()
    {
        QFETCH(QStringList, clicks);
        QFETCH(QString, picker);
        QFETCH(QString, flag);
        PickerCall c(app, true);
        QVERIFY(c.connected());
        QVERIFY(c.showWindow());
        if (clicks.size() == 1) {
            QVERIFY(c.open(clicks.first(), qPrintable(flag)));
        } else {
            // The menu first, then its entry.
            bool clicked = false;
            QTRY_VERIFY(clicked || (clicked = c.click(clicks.first())));
            QTRY_VERIFY(c.item(clicks.last()));
            clicked = false;
            QTRY_VERIFY(clicked || (clicked = c.click(clicks.last())));
        }
        QTRY_VERIFY(c.item(picker));
        QVERIFY(c.picker(qPrintable(flag)));
        QVERIFY(c.activate());
        QTRY_VERIFY(c.item(QStringLiteral("callPickers"))->hasActiveFocus());
        QTest::keyClick(c.window(), Qt::Key_Escape);
        QTRY_VERIFY(!c.item(picker));
        QVERIFY(!c.picker(qPrintable(flag)));
        VERIFY_NO_WARNINGS(c);
    }

    // The keypad sends the pressed key on the call.
    void keypadSendsTones()
    {
        PickerCall c(app, true);
        QVERIFY(c.connected());
        QVERIFY(c.showWindow());
        c.uiData()->setDialpadVisible(true);
        simService()->clearRequests();
        bool clicked = false;
        QTRY_VERIFY(clicked || (clicked = c.click(QStringLiteral("inCallKey5"))));
        QTRY_VERIFY(!requestsNamed(QStringLiteral("call.dtmf")).isEmpty());
        QCOMPARE(requestsNamed(QStringLiteral("call.dtmf")).last().value(QStringLiteral("digit")).toString(),
                 QStringLiteral("5"));
        KC_VERIFY_NO_WARNINGS(c.warnings);
    }

    // A ringing call's row in the main window answers with audio or video, or opens a chat
    // with the caller while the call rings on.
    void answerButtonsOfRingingCall_data()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<bool>("video");
        QTest::newRow("answer") << "answerAudioButton" << false;
        QTest::newRow("answer with video") << "answerVideoButton" << true;
        QTest::newRow("respond with chat") << "respondWithChatButton" << false;
    }
    void answerButtonsOfRingingCall()
    {
        QFETCH(QString, button);
        QFETCH(bool, video);
        QVariantMap opts;
        if (video)
            opts.insert(QStringLiteral("video"), true);
        PickerCall c(app, false, false, QString(), false, opts);
        QVERIFY(c.call);
        QVERIFY(c.showWindow());
        simService()->clearRequests();
        bool clicked = false;
        QTRY_VERIFY(clicked || (clicked = c.click(button)));
        if (button == QLatin1String("respondWithChatButton")) {
            QTRY_VERIFY(!requestsNamed(QStringLiteral("comms.createChat")).isEmpty());
            QVERIFY(requestsNamed(QStringLiteral("call.accept")).isEmpty());
            QVERIFY(c.call && c.call->getCallState() == CallBasePtr::WaitingForUs);
        } else {
            QTRY_VERIFY((c.clock.advance(simService()->timing().serverRoundTrip), c.connected()));
            // Video is answered as video, not as its audio part.
            QCOMPARE(requestsNamed(QStringLiteral("call.accept")).size(), 1);
            QVERIFY(requestsNamed(QStringLiteral("call.acceptAudioOnly")).isEmpty());
        }
        VERIFY_NO_WARNINGS(c);
    }

    // The entries of "More" on the main window's call row act on that row's conversation: a
    // chat with the caller, video on the call, the caller's card.
    void moreMenuEntriesActOnTheCall_data()
    {
        QTest::addColumn<QString>("entry");
        QTest::addColumn<QString>("request");
        QTest::newRow("chat") << "Chat" << "comms.createChat";
        QTest::newRow("start video") << "Start Video" << "call.video";
        QTest::newRow("view profile") << "View Profile" << "comms.showContactCard";
    }
    void moreMenuEntriesActOnTheCall()
    {
        QFETCH(QString, entry);
        QFETCH(QString, request);
        TestSupport::PluggedCamera camera;
        PickerCall c(app, false);
        QVERIFY(c.connected());
        QVERIFY(c.showWindow());
        QQuickItem* more = nullptr;
        QTRY_VERIFY((more = c.item(QStringLiteral("callControlMore"))) && TestSupport::settledInPlace(more)
                    && c.rowsSettled());
        QVERIFY(TestSupport::clickItem(more));
        simService()->clearRequests();
        QVERIFY(TestSupport::chooseFromContextMenu(c.window(), entry));
        QTRY_COMPARE(requestsNamed(request).size(), 1);
        const QVariantMap asked = requestsNamed(request).first();
        if (request == QLatin1String("comms.createChat"))
            QCOMPARE(asked.value(QStringLiteral("contacts")).toInt(), 1);
        else if (request == QLatin1String("call.video"))
            QCOMPARE(asked.value(QStringLiteral("id")).toString(), c.callId);
        else
            QCOMPARE(asked.value(QStringLiteral("contact")).toInt(), c.conversation->getContact()->getId());
        VERIFY_NO_WARNINGS(c);
    }

    // "More" on the main window's call controls opens that conversation's menu under the
    // button, without the entries the controls show as buttons.
    void moreOpensActiveCommunicationMenu()
    {
        PickerCall c(app, false);
        QVERIFY(c.connected());
        QVERIFY(c.showWindow());
        Utils::MenuHandler* handler = c.menuHandler();
        QVERIFY(handler);
        TestSupport::PopupMenuCatcher caught(handler);
        QQuickItem* more = nullptr;
        QTRY_VERIFY((more = c.item(QStringLiteral("callControlMore"))) && TestSupport::settledInPlace(more)
                    && c.rowsSettled());
        bool clicked = false;
        QTRY_VERIFY(clicked || (clicked = TestSupport::clickItem(more)));
        QTRY_COMPARE(caught.menus.size(), 1);
        QMenu* menu = caught.menus.first();
        QVERIFY(menu);
        QStringList texts;
        for (const QAction* action : menu->actions())
            if (!action->isSeparator())
                texts << action->text().remove(QLatin1Char('&'));
        QVERIFY2(!texts.contains(QStringLiteral("Park Call")), qPrintable(texts.join(QLatin1Char('|'))));
        QVERIFY2(!texts.contains(QStringLiteral("End Call")), qPrintable(texts.join(QLatin1Char('|'))));
        QVERIFY2(texts.contains(QStringLiteral("More Information")), qPrintable(texts.join(QLatin1Char('|'))));
        const QPointF below = more->mapToScene(QPointF(0, more->height()));
        QCOMPARE(caught.positions.first(), below.toPoint());
        menu->close();
        VERIFY_NO_WARNINGS(c);
    }
};

KC_OFFSCREEN_TEST_MAIN(TestCallPickers, ZULKApplication, Initialized)

#include "tst_call_pickers.moc"
