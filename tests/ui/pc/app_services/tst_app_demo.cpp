// The shipped demo account and demo script on the running application: the session opens
// through the application's own path, so the main window, the communications window manager
// and the error banner are built and their guards watched.
#include "zulk_application.h"
#include <test_main.h>
#include <message_boxes.h>
#include <sim_requests.h>

#include "Models/left_pane_buttons_model.h"
#include "Models/timeline_tabs_model.h"
#include "Dialogs/configure_room.h"
#include "Dialogs/password_change_notification.h"
#include "Utils/Settings/settings_model.h"
#include "Utils/Settings/settings_config.h"
#include "Utils/Settings/settings_item.h"
#include "Utils/Settings/settings_page.h"
#include "Utils/Settings/settings_section.h"
#include "Utils/Settings/settings_section_type.h"
#include "Utils/Settings/settings_page_type.h"
#include "Models/Chat/message_model.h"
#include "Models/Chat/room_members_model.h"
#include "Utils/window_manager_chat_helper.h"
#include "Widgets/Conference/xmpp_password_dialog.h"
#include "Utils/communication_session_ui_data.h"
#include "Utils/communications_window_manager.h"
#include "libqml/components/main_window.h"
#include "Utils/notification_manager.h"
#include "Utils/external_service_verification.h"
#include "Dialogs/message_window.h"
#include "libqml/components/auto_update_request_dialog.h"
#include "zulk_application.h"

#include <Zelq/Actions/Action.h>
#include <Zelq/Client.h>
#include <Zelq/Contacts/Properties.h>
#include <Zelq/Configuration/Config.h>
#include <Zelq/Configuration/ConfigKey.h>
#include <Zelq/Contacts/Contacts.h>
#include <Zelq/Contacts/IContact.h>
#include <Zelq/Controllers/CommsSessionController.h>
#include <Zelq/Controllers/CommunicationSession.h>
#include <Zelq/MediaEngine/CallBasePtr.h>
#include <Zelq/Sessions/SessionManagerBase.h>
#include <Zelq/Simulation/ScriptRunner.h>
#include <Zelq/Simulation/Service.h>
#include <Zelq/Utils/Path.h>

#include <QAbstractItemModel>
#include <QQuickItem>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QQuickItem>
#include <QScopeGuard>
#include <QSettings>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QAbstractButton>
#include <QDialogButtonBox>
#include <QPointer>
#include <QSignalSpy>
#include <QTest>
#include <QDialogButtonBox>
#include <QPushButton>
#include <QUrlQuery>

#include <answered_call.h>
#include <log_capture.h>
#include <manual_time.h>
#include <menu_bar_view.h>
#include <shipped_account.h>
#include <verification_page_windows.h>
#include <visual_items.h>
#include <window_context_menu.h>
#include <main_window_root.h>

#include <QApplication>
#include <sim_part.h>

using TestSupport::partState;
using TestSupport::ShippedAccount;
using Zelq::MediaEngine::CallBasePtr;
using Zelq::Simulation::Service;
using Session = Zelq::Controllers::CommunicationSession;
namespace Key = Zelq::Configuration;

namespace {

// The paths are joined at compile time by string literal concatenation, so KC_SOURCE_DIR has to be
// a string literal. The scripts are read from the source tree at run time, which means an edit to
// one of them reaches these tests without a copy step.
const char kDemoScript[] = KC_SOURCE_DIR "/platform/zelq/demo/demo.json";
const char kRoomsScript[] = KC_SOURCE_DIR "/platform/zelq/demo/rooms.json";
const char kExecutivesScript[] = KC_SOURCE_DIR "/platform/zelq/demo/executives.json";
const char kEmergencyScript[] = KC_SOURCE_DIR "/platform/zelq/demo/emergency_verification.json";
const char kPasswordScript[] = KC_SOURCE_DIR "/platform/zelq/demo/password.json";
// Given as a plain number and looked up through the same config value call as the Key enumerators.
// That is why the key list in demoAccountOffersItsFeatures holds int and casts its enumerators.
constexpr int kMessageSearch = 227;

// A file that can't be opened and an empty file both give an empty array. Callers must check the
// result, or what they parse from it, before relying on the steps.
QByteArray readFile(const char* path)
{
    QFile file(QString::fromUtf8(path));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The values a model's rows carry in that role.
QList<int> roleValues(const QAbstractItemModel* model, int role)
{
    // A null model gives an empty list, because the loop tests the pointer before asking for rows.
    // A caller's contains check then fails with a test message instead of the run crashing. A
    // value that doesn't convert to int counts as 0.
    QList<int> values;
    for (int row = 0; model && row < model->rowCount(); ++row)
        values << model->index(row, 0).data(role).toInt();
    return values;
}

// The texts a list shows.
QStringList displayed(const QAbstractItemModel* model)
{
    // Null gives an empty list here too. Top-level rows of column 0 are read, in the model's
    // order.
    QStringList texts;
    for (int row = 0; model && row < model->rowCount(); ++row)
        texts << model->index(row, 0).data(Qt::DisplayRole).toString();
    return texts;
}

// The button of a shown message box with that text, once it is laid out.
QAbstractButton* boxButton(const QString& title, const QString& text)
{
    // Exactly one shown box may carry the title. With none, or with two, the result is null, so a
    // caller polling this through QTRY_VERIFY keeps waiting until the situation is unambiguous.
    const QList<Dialogs::MessageWindow*> shown = TestSupport::messageBoxes(TestSupport::ShownBoxes, title);
    if (shown.size() != 1)
        return nullptr;
    // text() returns a copy, so stripping the mnemonic leaves the button itself unchanged: "&Yes"
    // is compared as "Yes". A matching button that is still hidden or has zero width gives null,
    // since a mouse click on it would have no area to land in.
    for (QAbstractButton* button : shown.first()->buttonBox()->buttons())
        if (button->text().remove(QLatin1Char('&')) == text)
            return button->isVisible() && button->width() > 0 ? button : nullptr;
    return nullptr;
}

} // namespace

// The slots share one application object for the whole run, so isolation comes from cleanup(),
// which closes the session and resets the simulated service after each of them. A test first
// creates its ShippedAccount, then a LogCapture where it checks guards, and only then signs in, so
// that messages logged during sign-in are captured too. Results are checked on two sides: in the
// client's objects and windows, and in the service's state through partState() or snapshot().
class TestAppDemo : public QObject
{
    Q_OBJECT
public:
    // Not owned. The runner has to set it before the slots run, as initTestCase() already
    // dereferences it.
    ZULKApplication* app = nullptr;

private:
    // A call from `from` (invitation options opts) on a freshly signed-in demo account,
    // answered, with the main window shown.
    Session* answeredDemoCall(const QString& from, const QVariantMap& opts)
    {
        // The caller must already hold a ShippedAccount. The session and the main window are
        // fetched after sign-in and checked for null, and the window is exposed before the call
        // arrives, so the menus and rows the tests click belong to a window that is really on
        // screen. Null comes back when a step fails, so callers verify the result before using it.
        Service::instance()->openTestSession();
        Zelq::Sessions::SessionManagerBase* session = app->getCurrentSession();
        QML::MainWindow* main = app->mainWindow();
        if (!session || !main)
            return nullptr;
        main->show();
        if (!QTest::qWaitForWindowExposed(main))
            return nullptr;
        return TestSupport::answeredCallSession(session, from, opts);
    }

    // The main window's Communications menu entry of the conversation, once it is listed (a
    // long title shows shortened).
    QStringList communicationPath(Session* conversation)
    {
        // The UI data may appear a little after the conversation does, so the wait condition both
        // fetches and stores it. On failure the list holds one empty string instead of nothing, so
        // callers may call first() on it without checking the size.
        Utils::CommunicationSessionUiData* uiData = nullptr;
        Utils::CommunicationsWindowManager* manager = app->commsWindowManager();
        if (!manager || !QTest::qWaitFor([&] { return (uiData = manager->getUiData(conversation)) != nullptr; }))
            return {QString()};
        const QString title = uiData->property("title").toString();
        const QString menu = QStringLiteral("Communications");
        TestSupport::MenuBarView bar(app->mainWindow());
        QString shown;
        // A shortened entry is matched by its beginning: "Bram Brac..." loses its last three
        // characters and "Bram Brac" must then start the full title. The text as shown is kept,
        // not the title, because the menu is later opened by the text it displays. If several
        // entries match, the last one is used.
        const bool listed = bar.open({menu}) && QTest::qWaitFor([&] {
            for (const QString& text : bar.shownTexts())
                if (text == title || (text.endsWith(QLatin1String("...")) && title.startsWith(text.chopped(3))))
                    shown = text;
            return !shown.isEmpty();
        });
        // The bar is closed whether or not the entry was found, so the caller opens the path from
        // the top again with its own MenuBarView.
        bar.close();
        // Success gives {"Communications", entry text}, ready for a caller to append the
        // sub-menu's name. If the entry wasn't listed, the first element is empty, which is what
        // callers test.
        return {listed ? menu : QString(), shown};
    }

private slots:
    // With a null method, disconnect() removes every connection from the client's quit signal to
    // the application, while other receivers keep theirs. It runs once, before the first test.
    void initTestCase()
    {
        // Quitting would end every later event loop of the test.
        QObject::disconnect(app->getClient(), &Zelq::Client::quit, app, nullptr);
    }

    void cleanup()
    {
        // Qt Test calls this after each test function and each data row, including failed ones,
        // when the test's own locals are already gone. Boxes go first, then the session is closed
        // while the service still has its state, then the service is reset. The last call handles
        // events posted by those steps, so they don't arrive during the next test.
        TestSupport::deleteMessageBoxes();
        TestSupport::simSession().closeSession();
        Service::instance()->reset();
        QCoreApplication::processEvents();
    }

    // Signed in on the demo account, the client offers chat, directory search and voicemail
    // where the main window has them, and logs no failed guard on the way in.
    void demoAccountOffersItsFeatures()
    {
        ShippedAccount account;
        // Created before sign-in, because the final check is about guards that fail while the
        // session and the main window are being built.
        TestSupport::LogCapture log;
        Service::instance()->openTestSession();
        Zelq::Sessions::SessionManagerBase* session = app->getCurrentSession();
        QVERIFY(session);
        const Zelq::Configuration::Config* config = session->config();
        QVERIFY(config);
        // QVERIFY2 prints the key's number, which tells which of the entries is off, as the loop
        // reports the same source line for each.
        for (int key : {int(Key::KChatEnabled), kMessageSearch, int(Key::KEnterpriseDirectory), int(Key::KVisualVoiceMail),
                        int(Key::KCallHistoryMenu), int(Key::KTransferButton), int(Key::KConferenceButton),
                        int(Key::KCallParkButton), int(Key::KCallSettings), int(Key::KTeamTelephony)})
            QVERIFY2(config->value(key).toBool(), qPrintable(QString::number(key)));

        QML::MainWindow* window = app->mainWindow();
        QVERIFY(window);
        // The buttons are compared by type, not by label or position. The checks below use
        // contains, so further buttons and a different order don't break the test.
        const QList<int> buttons = roleValues(window->getLeftpaneButtonsSorted(),
                                              Models::LeftPaneButtonsModel::ButtonTypeRole);
        QVERIFY(buttons.contains(Models::LeftPaneButtonsModel::ChatHistory));
        QVERIFY(buttons.contains(Models::LeftPaneButtonsModel::Directory));
        const QList<int> tabs = roleValues(window->getTimelinetabsSorted(), Models::TimeLineTabsModel::FilterTypeRole);
        QVERIFY(tabs.contains(Models::TimeLineTabsModel::VoiceMail));
        // On failure the message lists the captured guards one per line.
        QVERIFY2(log.failedGuards().isEmpty(), qPrintable(log.failedGuards().join('\n')));
    }

    // The demo account's call services 6, 11 and 12 and its emergency address: the Incoming
    // and Outgoing Calls pages show their sections, and Calls > Remote Office > Enable,
    // pressed once, switches remote office on at the service.
    void demoAccountHasItsCallServices()
    {
        ShippedAccount account;
        TestSupport::LogCapture log;
        Service::instance()->openTestSession();
        Zelq::Sessions::SessionManagerBase* session = app->getCurrentSession();
        QVERIFY(session);
        QVERIFY(session->config()->value(Key::KE911Service).toBool());
        Utils::Settings::SettingsModel* preferences = app->getSettingsModel();
        QVERIFY(preferences);
        // The pages are built from this session's configuration, so this has to come after sign-in
        // and before getPages() is read.
        preferences->initializePages(Utils::Settings::SettingsConfig(session));
        QStringList incoming;
        QStringList outgoing;
        QList<int> outgoingSections;
        for (Utils::Settings::SettingsPage* page : preferences->getPages()) {
            // Points at the list that collects this page's texts, or is null for a page of another
            // type, which the loop then skips.
            QStringList* texts = page->getType() == Utils::Settings::SettingsPageType::IncomingCalls ? &incoming
                : page->getType() == Utils::Settings::SettingsPageType::OutgoingCalls               ? &outgoing
                                                                                                   : nullptr;
            if (!texts)
                continue;
            for (Utils::Settings::SettingsSection* section : page->getSections()) {
                // The pointer doubles as the page test: section types are collected for the
                // Outgoing Calls page, since the emergency section is looked for there.
                if (texts == &outgoing)
                    outgoingSections << section->getType();
                for (Utils::Settings::SettingsItem* item : section->getItems())
                    *texts << item->getDescription();
            }
        }
        // Descriptions are compared in full, and the failure message joins the collected ones with
        // "|" to show what the page really offered.
        QVERIFY2(incoming.contains(QStringLiteral("Remote Office")), qPrintable(incoming.join('|')));
        QVERIFY2(incoming.contains(QStringLiteral("Anonymous Call Rejection")), qPrintable(incoming.join('|')));
        QVERIFY2(outgoing.contains(QStringLiteral("Automatic Callback")), qPrintable(outgoing.join('|')));
        // The emergency section is recognised by its type, so this check doesn't depend on what
        // items it holds.
        QVERIFY(outgoingSections.contains(int(Utils::Settings::SettingsSectionType::EmergencyService)));
        preferences->activatePage(Utils::Settings::SettingsPageType::Invalid);

        QML::MainWindow* main = app->mainWindow();
        QVERIFY(main);
        main->show();
        QVERIFY(QTest::qWaitForWindowExposed(main));
        TestSupport::MenuBarView bar(main);
        // The menu is opened in two stages: first Calls, until Remote Office is listed, and then
        // the sub-menu. Opening the whole path at once would depend on the entry being there
        // already.
        QVERIFY(bar.open({QStringLiteral("Calls")}));
        QTRY_VERIFY(bar.isShown(QStringLiteral("Remote Office")));
        QVERIFY(bar.open({QStringLiteral("Calls"), QStringLiteral("Remote Office")}));
        QTRY_VERIFY(bar.isEnabled(QStringLiteral("Enable")));
        QVERIFY(bar.click(QStringLiteral("Enable")));
        // Takes a new snapshot at each call, so it can be polled. Call services are keyed by their
        // number as text, here "6". A missing key gives an empty map, which reads as not active
        // instead of failing hard.
        const auto remoteOffice = [] {
            return Service::instance()->snapshot().value(QStringLiteral("callServices")).toMap().value("6").toMap();
        };
        // Polled, because the press reaches the service through the client and not within click().
        // The number below is then read without waiting, as it belongs to the same service entry.
        QTRY_VERIFY(remoteOffice().value(QStringLiteral("active")).toBool());
        // The demo account's remote phone.
        QCOMPARE(remoteOffice().value(QStringLiteral("values")).toMap().value(QStringLiteral("number")).toString(),
                 QStringLiteral("+1 555 0160"));
        QVERIFY2(log.failedGuards().isEmpty(), qPrintable(log.failedGuards().join('\n')));
    }

    // Communications > the call > Call Recording on the demo account, whose recording service
    // offers start, pause and resume, and stop: each entry, pressed once, changes the
    // recording at the service, and the menu then offers the next step.
    void recordingFromTheCommunicationsMenu_data()
    {
        // A negative "before" leaves the new call's recording state untouched; otherwise the call
        // is put into that state first. Taking the "pause" row: the call is set to 1, "Pause
        // Recording" is pressed, the service must then hold 2, and the reopened menu must offer
        // "Resume Recording".
        QTest::addColumn<int>("before");
        QTest::addColumn<QString>("press");
        QTest::addColumn<int>("after");
        QTest::addColumn<QString>("offered");
        QTest::newRow("start") << -1 << "Start Recording" << 1 << "Pause Recording";
        QTest::newRow("pause") << 1 << "Pause Recording" << 2 << "Resume Recording";
        QTest::newRow("resume") << 2 << "Resume Recording" << 1 << "Pause Recording";
        // Stopping is tried from state 2, the one that pausing leaves behind, and leads to 0. This
        // is the row in which "Stop Recording" must be disabled afterwards.
        QTest::newRow("stop") << 2 << "Stop Recording" << 0 << "Start Recording";
    }
    void recordingFromTheCommunicationsMenu()
    {
        QFETCH(int, before);
        QFETCH(QString, press);
        QFETCH(int, after);
        QFETCH(QString, offered);
        ShippedAccount account;
        TestSupport::LogCapture log;
        Session* conversation = answeredDemoCall(QStringLiteral("bram.brackwood@kestrov.invalid"), {});
        QVERIFY(conversation);
        // Copied from the call, as the service keeps its state under this id and the lookups below
        // need it.
        const QString id = conversation->getCall()->serverId();
        // The state is set at the service, and the test waits until the client's call reports it
        // too. Opening the menu earlier could show the entries of the old state.
        if (before >= 0) {
            TestSupport::simCalls().setRecordingState(id, before);
            QTRY_COMPARE(conversation->getCall()->getRecordingState(), before);
        }
        // Gives three levels: Communications, the conversation's entry and Call Recording. An
        // empty first element means the conversation was not listed, and the next line stops the
        // test there.
        const QStringList path = communicationPath(conversation) << QStringLiteral("Call Recording");
        QVERIFY(!path.first().isEmpty());
        TestSupport::MenuBarView bar(app->mainWindow());
        QVERIFY(bar.open(path));
        QTRY_VERIFY(bar.isEnabled(press));
        QVERIFY(bar.click(press));
        // The service is checked before the client. The first wait shows that the press arrived
        // there, the second that the new state came back to the client's call.
        QTRY_COMPARE(partState(QStringLiteral("calls"), {QStringLiteral("calls"), id, QStringLiteral("recording")}).toInt(),
                     after);
        QTRY_COMPARE(conversation->getCall()->getRecordingState(), after);
        // Opened anew after the client knows the new state, so that the entries read below belong
        // to it.
        QVERIFY(bar.open(path));
        QTRY_VERIFY(bar.isShown(offered));
        // Stopping must be possible in states 1 and 2 and in no other. For the "stop" row "after"
        // is 0, so the expected value is false.
        QCOMPARE(bar.isEnabled(QStringLiteral("Stop Recording")), after == 1 || after == 2);
        QVERIFY(bar.close());
        QVERIFY2(log.failedGuards().isEmpty(), qPrintable(log.failedGuards().join('\n')));
    }

    // An executive's call taken by the assistant on the demo account goes back to that
    // executive from Communications > the call > Transfer To: it ends here and rings at the
    // executive on the server.
    void transferToExecutiveFromTheCommunicationsMenu()
    {
        const QString press = QStringLiteral("Elsa Nettlecombe");
        // The same address goes in as the call's diversion and is expected back as the transfer
        // target, including its "sip:" prefix.
        const QString to = QStringLiteral("sip:elsa.nettlecombe@kestrov.invalid");
        ShippedAccount account;
        TestSupport::LogCapture log;
        const QString caller = QStringLiteral("bram.brackwood@kestrov.invalid");
        // These two options make the simulated call an executive's call with Elsa as the diverting
        // party. Her name is then expected under Transfer To.
        Session* conversation = answeredDemoCall(caller, {{"executive", true}, {"diversion", to}});
        QVERIFY(conversation);
        // The transfer may delete the call object while the test is still waiting. The guarded
        // pointer turns null in that case, and the id is copied now so the service can still be
        // asked about the call afterwards.
        QPointer<CallBasePtr> call = conversation->getCall();
        const QString id = call->serverId();
        TestSupport::MenuBarView bar(app->mainWindow());
        QVERIFY(bar.open(communicationPath(conversation) << QStringLiteral("Transfer To")));
        QTRY_VERIFY(bar.isEnabled(press));
        QVERIFY(bar.click(press));
        QTRY_COMPARE(partState(QStringLiteral("calls"), {QStringLiteral("calls"), id, QStringLiteral("handedTo")}).toString(),
                     to);
        // Read without waiting: once the service has recorded who took the call, the call must
        // already count as ended there.
        QVERIFY(partState(QStringLiteral("calls"), {QStringLiteral("calls"), id, QStringLiteral("ended")}).toBool());
        const QVariantList ringing = partState(QStringLiteral("calls"), {QStringLiteral("executiveCalls")}).toList();
        // Exactly one entry, so a press that transferred twice would fail here.
        QCOMPARE(ringing.size(), 1);
        QCOMPARE(ringing.first().toMap().value(QStringLiteral("to")).toString(), to);
        QCOMPARE(ringing.first().toMap().value(QStringLiteral("from")).toString(), caller);
        // Either outcome counts as gone: the object has been deleted, or it still exists and
        // reports being disconnected. The null test comes first so a deleted call isn't
        // dereferenced.
        QTRY_VERIFY(!call || call->getCallState() == CallBasePtr::Disconnected);
        QVERIFY2(log.failedGuards().isEmpty(), qPrintable(log.failedGuards().join('\n')));
    }

    // A call for executive Elsa on the demo account, diverted to her assistant by the service or
    // placed on her behalf, names her in its row, and goes to executive Sven with one press, from
    // Communications > the call > Transfer To or from the transfer button of its row: it leaves
    // the user and rings at Sven on the service.
    void executiveCallGoesToAnotherExecutive_data()
    {
        // The two flags give four combinations. "title" follows from how the call came about, "to"
        // from the route of the transfer: the menu bar row expects Sven's number, the transfer
        // button his address. In "diverted, menu bar", Dorian rings for Elsa, the row shows "is
        // calling for", and the service must record +1 555 0105.
        QTest::addColumn<bool>("diverted");
        QTest::addColumn<bool>("fromMenuBar");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("to");
        const QString divertedTitle = QStringLiteral("Dorian Brackwood (dorian.brackwood) is calling for Elsa Nettlecombe");
        const QString placedTitle = QStringLiteral("Dorian Brackwood on behalf of Elsa Nettlecombe");
        // Sven's work number, and his address.
        const QString svenNumber = QStringLiteral("+1 555 0105");
        const QString svenAddress = QStringLiteral("sven.jorvane@kestrov.invalid");
        QTest::newRow("diverted, menu bar") << true << true << divertedTitle << svenNumber;
        QTest::newRow("diverted, transfer button") << true << false << divertedTitle << svenAddress;
        QTest::newRow("on her behalf, menu bar") << false << true << placedTitle << svenNumber;
        QTest::newRow("on her behalf, transfer button") << false << false << placedTitle << svenAddress;
    }
    void executiveCallGoesToAnotherExecutive()
    {
        QFETCH(bool, diverted);
        QFETCH(bool, fromMenuBar);
        QFETCH(QString, title);
        QFETCH(QString, to);
        const QString elsa = QStringLiteral("elsa.nettlecombe@kestrov.invalid");
        const QString sven = QStringLiteral("sven.jorvane@kestrov.invalid");
        const QString dorian = QStringLiteral("dorian.brackwood@kestrov.invalid");
        ShippedAccount account;
        TestSupport::LogCapture log;
        // Filled in by one of the two branches below; everything after them treats both kinds of
        // call alike.
        Session* conversation = nullptr;
        if (diverted) {
            // Dorian calls Elsa; the service hands the call to her assistant.
            conversation = answeredDemoCall(dorian, {{"to", elsa}});
        } else {
            // An outgoing call can't go through answeredDemoCall(), which waits for an incoming
            // one, so sign-in and showing the window are repeated here.
            Service::instance()->openTestSession();
            Zelq::Sessions::SessionManagerBase* session = app->getCurrentSession();
            QVERIFY(session && app->mainWindow());
            app->mainWindow()->show();
            QVERIFY(QTest::qWaitForWindowExposed(app->mainWindow()));
            const auto contacts = session->contactsManager();
            // The executive and the person called are both taken from the signed-in account's
            // contacts. The check below stops the test if either is missing.
            const Zelq::Contacts::ContactPtr forElsa = contacts->getContactByJid(elsa);
            const Zelq::Contacts::ContactPtr callee = contacts->getContactByJid(dorian);
            QVERIFY(forElsa && callee);
            // As "On behalf of" Elsa chooses her; Dorian called at his address.
            app->mainWindow()->setProperty("executiveCallContact", QVariant::fromValue<QObject*>(forElsa.Ptr()));
            // The main window's executive property has to be set before this line, since the call
            // is meant to be placed on Elsa's behalf from the start.
            session->commsSessionController()->createCall({callee}, Zelq::Contacts::Properties::Extension,
                                                          Zelq::Actions::Action::AudioCall, false, true);
            // The inner parentheses make the assignment the polled condition: the conversation is
            // looked up by Dorian's address until one exists. It then has to become active,
            // because the transfer needs an answered call.
            QTRY_VERIFY((conversation = session->commsSessionController()->getSession(dorian)));
            QTRY_VERIFY(conversation->callActive());
        }
        QVERIFY(conversation);
        QPointer<CallBasePtr> call = conversation->getCall();
        const QString id = call->serverId();
        // The service records the executive under a different key for each kind of call. Checking
        // it before the transfer makes sure that the call really is Elsa's, so the later steps
        // don't pass with an ordinary call.
        const QString serverKey = diverted ? QStringLiteral("divertedFrom") : QStringLiteral("placedFor");
        QCOMPARE(partState(QStringLiteral("calls"), {QStringLiteral("calls"), id, serverKey}).toString(), elsa);

        // The row names the caller and the executive.
        QQuickItem* root = app->mainWindow()->contentItem();
        // The rows must have settled first, because the name item below is looked up once and not
        // polled for.
        QTRY_VERIFY(TestSupport::activeRowsSettled(root));
        QQuickItem* name = TestSupport::findVisualItem(root, QStringLiteral("activeCommunicationName"));
        QVERIFY(name);
        QTRY_COMPARE(name->property("text").toString(), title);
        // The text property of a Qt Quick text item keeps the full string even when the drawing is
        // cut short with an ellipsis. The comparison above can't notice that, so the flag is
        // checked separately.
        QVERIFY(name->property("truncated").toBool() == false);

        if (fromMenuBar) {
            TestSupport::MenuBarView bar(app->mainWindow());
            QVERIFY(bar.open(communicationPath(conversation) << QStringLiteral("Transfer To")));
            // Once Sven's entry is enabled, the whole list is compared, including order, separator
            // and the closing "New" entry.
            QTRY_VERIFY(bar.isEnabled(QStringLiteral("Sven Jorvane")));
            // Back to Elsa, or on to Sven.
            QCOMPARE(bar.shownTexts(), (QStringList{QStringLiteral("Elsa Nettlecombe"), QStringLiteral("Sven Jorvane"),
                                                    QStringLiteral("-"), QStringLiteral("New")}));
            QVERIFY(bar.click(QStringLiteral("Sven Jorvane")));
        } else {
            QQuickItem* transfer = nullptr;
            // The button is searched for within the active call's controls, so an item of the same
            // name elsewhere in the window isn't taken. The lookup is polled, and the assignment
            // keeps the item for the click.
            QTRY_VERIFY((transfer = TestSupport::findVisualItem(
                             TestSupport::findVisualItem(root, QStringLiteral("activeCallControls")),
                             QStringLiteral("callControlTransfer"))));
            // Waits until the button can take the press; it may exist before the call allows a
            // transfer.
            QTRY_VERIFY(transfer->isVisible() && transfer->isEnabled());
            QVERIFY(TestSupport::clickItem(transfer));
            QObject* menu = TestSupport::windowContextMenu(app->mainWindow());
            QVERIFY(menu);
            // Elsa must be offered here as well, although Sven is the one chosen, so both routes
            // are held to the same two executives.
            QVERIFY(TestSupport::drawnEntry(menu, QStringLiteral("Elsa Nettlecombe")));
            QVERIFY(TestSupport::chooseFromContextMenu(app->mainWindow(), QStringLiteral("Sven Jorvane")));
        }
        // Ending is what gets polled; the target and the list of ringing calls are then read
        // directly, as the service must have set them by that time.
        QTRY_VERIFY(partState(QStringLiteral("calls"), {QStringLiteral("calls"), id, QStringLiteral("ended")}).toBool());
        QCOMPARE(partState(QStringLiteral("calls"), {QStringLiteral("calls"), id, QStringLiteral("handedTo")}).toString(), to);
        const QVariantList ringing = partState(QStringLiteral("calls"), {QStringLiteral("executiveCalls")}).toList();
        QCOMPARE(ringing.size(), 1);
        const QVariantMap atSven = ringing.first().toMap();
        QCOMPARE(atSven.value(QStringLiteral("executive")).toString(), sven);
        QCOMPARE(atSven.value(QStringLiteral("to")).toString(), to);
        QCOMPARE(atSven.value(QStringLiteral("from")).toString(), dorian);
        // The call left the user: its row goes.
        QTRY_VERIFY(!call || call->getCallState() == CallBasePtr::Disconnected);
        // The row is searched for again on each try, from the window's content item. The earlier
        // "name" pointer is not used, as its item may be gone.
        QTRY_VERIFY(!TestSupport::findVisualItem(root, QStringLiteral("activeCommunicationName")));
        QVERIFY2(log.failedGuards().isEmpty(), qPrintable(log.failedGuards().join('\n')));
    }

    // The shipped demo, run whole under the manual clock: it signs in, rings with a call the
    // other side ends, brings a chat, changes a presence and announces a version, each seen
    // by the program, with no failed guard anywhere.
    void demoScriptRunsWithoutFailedGuards()
    {
        const QByteArray demo = readFile(kDemoScript);
        QVERIFY(!demo.isEmpty());
        // When each step of the demo runs, and what it names.
        QMap<QString, QJsonObject> steps;
        // Steps are keyed by operation name. If a script used the same operation twice, the later
        // step would replace the earlier one, and the times and arguments below would be those of
        // the last.
        for (const QJsonValue& step : QJsonDocument::fromJson(demo).object().value(QStringLiteral("steps")).toArray())
            steps.insert(step.toObject().value(QStringLiteral("op")).toString(), step.toObject());
        // A missing step would read as time 0 and empty arguments, and the clock arithmetic below
        // would go wrong without saying why. Checking the names first reports the missing one.
        for (const char* op : {"signIn", "calls.incomingCall", "calls.remoteHangUp", "chat.incomingChat",
                               "people.setPresence", "updates.announceVersion"})
            QVERIFY2(steps.contains(QLatin1String(op)), op);
        const auto at = [&steps](const char* op) { return steps.value(QLatin1String(op)).value("at").toInt(); };
        // An index beyond the step's arguments gives an undefined JSON value, which converts to an
        // empty string or 0.
        const auto arg = [&steps](const char* op, int index) {
            return steps.value(QLatin1String(op)).value("args").toArray().at(index);
        };

        ShippedAccount account;
        Service* service = Service::instance();
        Zelq::Simulation::ScriptRunner runner(service);
        QSignalSpy finished(&runner, &Zelq::Simulation::ScriptRunner::finished);
        QSignalSpy version(app->getClient(), &Zelq::Client::newVersionFound);
        // Every conversation the core announces, and whether it came with its chat.
        QList<QPointer<Session>> conversations;
        int withChatAtAnnouncement = 0;
        // Context object for both connections below. The lambdas capture the list and the counter
        // by reference, so the connections must end before those do; being declared after them,
        // this object is destroyed first.
        QObject following;
        // The controller that announces conversations belongs to the signed-in session, so it
        // can't be connected to before sign-in. The inner connection is made the moment the
        // session opens, ahead of the script's first call.
        connect(app->getClient(), &Zelq::Client::sessionOpened, &following, [&] {
            connect(app->getCurrentSession()->commsSessionController(),
                    &Zelq::Controllers::CommsSessionController::sessionCreated, &following, [&](Session* made) {
                        conversations << made;
                        // Asked at the moment of the announcement, because a later look couldn't
                        // tell a conversation that came with its chat from one that was given it
                        // afterwards.
                        withChatAtAnnouncement += made->getChat() ? 1 : 0;
                    });
        });
        TestSupport::LogCapture log;
        // Takes over the service's clock before the script is loaded and started, so the steps run
        // when the test advances the time and not on their own.
        TestSupport::ManualTime clock(service->clock());
        QVERIFY(runner.load(demo, QStringLiteral("demo.json")));
        runner.start();

        // Stops one unit short of the call. With a call at 5000, the clock would go to 4999:
        // sign-in has happened, and the session, window and manager can be checked before anything
        // rings.
        clock.advance(at("calls.incomingCall") - 1);
        QVERIFY(app->getCurrentSession());
        QVERIFY(app->mainWindow());
        Utils::CommunicationsWindowManager* manager = app->commsWindowManager();
        QVERIFY(manager);

        // This last unit brings the call. One conversation in the list shows that none was
        // announced before it.
        clock.advance(1);
        QCOMPARE(conversations.size(), 1);
        Session* call = conversations.first();
        QVERIFY(call->getCall());
        QVERIFY(manager->getUiData(call));
        // The toast is looked up by conversation and kind, so another notification on screen
        // wouldn't satisfy this.
        QVERIFY(app->notificationManager()->findNotification(call, QML::CommunicationNotification::CallNotification));
        // While it rings, the main window's Calls menu offers to answer it, and without video.
        {
            QML::MainWindow* main = app->mainWindow();
            main->show();
            QVERIFY(QTest::qWaitForWindowExposed(main));
            TestSupport::MenuBarView bar(main);
            QVERIFY(bar.open({QStringLiteral("Calls")}));
            QVERIFY(bar.isEnabled(QStringLiteral("Answer")));
            QVERIFY(!bar.isShown(QStringLiteral("Answer with Video")));
            QVERIFY(!bar.isShown(QStringLiteral("Accept")));
            QVERIFY(bar.close());
        }

        // advance() takes a distance, not a point in time, so each move is the difference between
        // two steps. This relies on the script keeping its steps in the order call, hang-up, chat,
        // presence, version.
        clock.advance(at("calls.remoteHangUp") - at("calls.incomingCall"));
        // Objects released with deleteLater() wait for an event loop that this test doesn't return
        // to, so their deletion is forced here. The guarded pointer then turns null, proving the
        // ended call's conversation was really freed. The plain "call" pointer must not be used
        // past this line.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!conversations.first());

        clock.advance(at("chat.incomingChat") - at("calls.remoteHangUp"));
        // The list keeps the first entry, now null, so the chat makes it two.
        QCOMPARE(conversations.size(), 2);
        // The call's conversation added 0 and the chat's added 1, so the chat was there when the
        // second conversation was announced.
        QCOMPARE(withChatAtAnnouncement, 1);
        Utils::CommunicationSessionUiData* chat = manager->getUiData(conversations.last());
        QVERIFY(chat);
        // The chat's message reaches its conversation's list.
        QVERIFY(chat->getMessageModel());
        QVERIFY(displayed(chat->getMessageModel()).contains(arg("chat.incomingChat", 1).toString()));
        // And it is announced: its toast, and the message tone once.
        QVERIFY(app->notificationManager()->findNotification(conversations.last(),
                                                             QML::CommunicationNotification::ChatNotification));
        int tones = 0;
        // Each comparison adds 1 for the message tone and 0 for other sounds, such as one played
        // for the earlier call. The sum must be exactly one.
        for (const QVariantMap& played : TestSupport::requestsNamed(QStringLiteral("sound.play")))
            tones += played.value(QStringLiteral("file")).toString() == QLatin1String(":/sounds/incoming_message.wav");
        QCOMPARE(tones, 1);

        clock.advance(at("people.setPresence") - at("chat.incomingChat"));
        Zelq::Contacts::ContactPtr contact =
            app->getCurrentSession()->contactsManager()->getContactByJid(arg("people.setPresence", 0).toString());
        QVERIFY(contact);
        // The expected state comes from the script's second argument, so the check follows the
        // script if its presence value is changed.
        QCOMPARE(int(contact->getPresence()->getState()), arg("people.setPresence", 1).toInt());

        clock.advance(at("updates.announceVersion") - at("people.setPresence"));
        QCOMPARE(version.count(), 1);
        // Runs what is still due after the last step, so the runner can report its end. It must do
        // so exactly once.
        clock.runPending();
        QCOMPARE(finished.count(), 1);
        QVERIFY2(log.failedGuards().isEmpty(), qPrintable(log.failedGuards().join('\n')));
    }
    // The demo's update offer on the signed-in demo account: one press on "Update Now" writes
    // the updater's texts and hands over to the updater, which the update service starts on the
    // downloaded version with the arguments handed over.
    void demoUpdateOfferHandsOverToTheUpdater()
    {
        QVariantMap offer;
        // This step's arguments are an object with a "version" member, unlike the steps read by
        // index elsewhere in these tests.
        for (const QJsonValue& step : QJsonDocument::fromJson(readFile(kDemoScript)).object().value("steps").toArray())
            if (step.toObject().value("op").toString() == QLatin1String("updates.announceVersion"))
                offer = step.toObject().value("args").toObject().value("version").toObject().toVariantMap();
        // Also covers an unreadable script or a missing step: the offer would then be empty, and
        // both values false.
        QVERIFY(offer.value("automatic").toBool() && offer.value("alreadyDownloaded").toBool());
        const QString argumentFile = Zelq::Utils::Path::tempPath() + "/KJUPdaterArgument.ini";
        // A file left by an earlier run could satisfy the checks at the end, so it is removed
        // before anything starts.
        QFile::remove(argumentFile);
        // Runs on every way out of the function, including the early return of a failed check, so
        // the file doesn't stay behind for other tests.
        auto removeFile = qScopeGuard([&argumentFile] { QFile::remove(argumentFile); });

        ShippedAccount account;
        Service::instance()->openTestSession();
        QVERIFY(app->getCurrentSession());
        QObject* updates = Service::instance()->part(QStringLiteral("updates"));
        QVERIFY(updates);
        // The part is known here as a plain QObject, so the signal is named by its string
        // signature. Both spies are in place before the offer is announced, so nothing that
        // follows it is missed.
        QSignalSpy started(updates, SIGNAL(updaterStarted(QString)));
        QSignalSpy failed(app->getClient(), &Zelq::Client::errorInStartingUpdater);
        TestSupport::simUpdates().announceVersion(offer);

        QML::AutoUpdateRequestDialog* dialog = nullptr;
        // The lambda is called on the spot, and QTRY_VERIFY repeats the whole expression, so the
        // open windows are searched afresh on each try until a visible offer dialog is found.
        QTRY_VERIFY([&dialog] {
            for (QWindow* window : QGuiApplication::allWindows())
                if (auto* shown = qobject_cast<QML::AutoUpdateRequestDialog*>(window); shown && shown->isVisible())
                    dialog = shown;
            return dialog != nullptr;
        }());
        // The dialog may close and delete itself after the press. The guarded pointer lets the
        // clean-up below close it if it still exists and do nothing otherwise. Scope guards run in
        // reverse order, so the dialog goes before the argument file.
        QPointer<QML::AutoUpdateRequestDialog> guard(dialog);
        auto closeDialog = qScopeGuard([&guard] {
            if (guard)
                guard->closeQuietly();
        });
        QQuickItem* accept = nullptr;
        // The order of the conditions matters: the root object may not be there yet, and the
        // button is looked up in it, then asked for its visibility.
        QTRY_VERIFY(dialog->rootObject()
                    && (accept = dialog->rootObject()->findChild<QQuickItem*>(QStringLiteral("acceptButton")))
                    && accept->isVisible());
        QCOMPARE(accept->property("text").toString(), QStringLiteral("Update Now"));
        QVERIFY(TestSupport::clickItem(accept));

        // The signal and the service's own counter must both say one, so a single press can't have
        // started the updater twice.
        QTRY_COMPARE(started.count(), 1);
        QCOMPARE(started.first().first().toString(), QString());
        QCOMPARE(partState("updates", {"updaterStarts"}).toInt(), 1);
        QCOMPARE(partState("updates", {"argumentsHandedOver"}).toBool(), true);
        QCOMPARE(partState("updates", {"updaterArguments"}).toString(), QString());
        QCOMPARE(failed.count(), 0);
        QSettings written(argumentFile, QSettings::IniFormat);
        // The codec has to be set before the first value is read, as it decides how the file's
        // text is decoded.
        written.setIniCodec("UTF-8");
        QCOMPARE(written.value("localizeString/title").toString(), "Updating " + QCoreApplication::applicationName());
        // The file name without its folder: for /opt/app/client this expects "client".
        QCOMPARE(written.value("localizeString/exeName").toString(),
                 QFileInfo(QCoreApplication::applicationFilePath()).fileName());
    }

    // The rooms script on the demo account: the user's book club opens for editing with its
    // members, and a refused join asks for the room's password.
    void roomsScriptOpensTheRoomDialogs()
    {
        const QByteArray script = readFile(kRoomsScript);
        QVERIFY(!script.isEmpty());
        QMap<QString, QJsonObject> steps;
        for (const QJsonValue& step : QJsonDocument::fromJson(script).object().value(QStringLiteral("steps")).toArray())
            steps.insert(step.toObject().value(QStringLiteral("op")).toString(), step.toObject());
        const auto at = [&steps](const char* op) { return steps.value(QLatin1String(op)).value("at").toInt(); };
        // The room is taken from the script and then compared with the expected address, so a
        // changed script fails here and not later at a dialog that can't be found.
        const QString room = steps.value(QStringLiteral("roomConfiguration")).value("args").toArray().at(0).toString();
        QCOMPARE(room, QStringLiteral("book-club@conference.kestrov.invalid"));
        // The password prompt expected at the end rests on this second argument, so its value is
        // pinned before the script runs.
        QCOMPARE(steps.value(QStringLiteral("failRoomJoin")).value("args").toArray().at(1).toInt(), 1);

        ShippedAccount account;
        Service* service = Service::instance();
        Zelq::Simulation::ScriptRunner runner(service);
        QSignalSpy finished(&runner, &Zelq::Simulation::ScriptRunner::finished);
        TestSupport::LogCapture log;
        TestSupport::ManualTime clock(service->clock());
        QVERIFY(runner.load(script, QStringLiteral("rooms.json")));
        runner.start();

        // The clock starts at the script's beginning, so the first move is the step's own time;
        // the later ones are differences between steps.
        clock.advance(at("roomConfiguration"));
        Utils::CommunicationsWindowManager* manager = app->commsWindowManager();
        QVERIFY(manager);
        // Looked up by room address, and held by a guarded pointer because the dialog could be
        // deleted while the clock moves on. Not being in create mode shows that an existing room
        // is being edited.
        QPointer<Dialogs::ConfigureRoom> dialog = manager->getChatHelper()->getConfigureRoomDialog(room);
        QVERIFY(dialog);
        QVERIFY(!dialog->isCreateMode());
        // The member list is checked at the next step's time, which leaves the room's data time to
        // arrive after the dialog has opened.
        clock.advance(at("conversations.createConversation") - at("roomConfiguration"));
        // The shipped account's book club: the user and five members.
        QCOMPARE(dialog->membersModel()->rowCount(), 6);
        QCOMPARE(dialog->membersModel()->index(0, 0).data().toString(), QStringLiteral("alice@kestrov.invalid"));

        clock.advance(at("failRoomJoin") - at("conversations.createConversation"));
        QList<Widgets::Conference::XmppPasswordDialog*> prompts;
        // The prompt is not handed out by the chat helper used above, so it is searched for among
        // the application's top-level widgets. Exactly one must be open.
        for (QWidget* widget : QApplication::topLevelWidgets())
            if (auto* prompt = qobject_cast<Widgets::Conference::XmppPasswordDialog*>(widget))
                prompts << prompt;
        QCOMPARE(prompts.size(), 1);
        QCOMPARE(prompts.first()->findChild<QLabel*>(QStringLiteral("errorLabel"))->text(),
                 QStringLiteral("A password is required to enter this room"));
        clock.runPending();
        QCOMPARE(finished.count(), 1);
        QVERIFY2(log.failedGuards().isEmpty(), qPrintable(log.failedGuards().join('\n')));
        // The dialogs are still open at this point, and cleanup() deletes message boxes, not
        // these. Deleting is harmless if the room dialog has already gone, as its pointer is then
        // null.
        delete dialog.data();
        qDeleteAll(prompts);
    }

    // The password script configures the services profile, signs in and announces a password
    // that expires in five days: the notice shows, and "Update Now" opens the preferences on
    // the General page.
    void passwordScriptOffersUpdateNow()
    {
        const QByteArray script = readFile(kPasswordScript);
        QVERIFY(!script.isEmpty());
        ShippedAccount account;
        Service* service = Service::instance();
        Zelq::Simulation::ScriptRunner runner(service);
        QSignalSpy finished(&runner, &Zelq::Simulation::ScriptRunner::finished);
        {
            // The block ends the manual clock before the waits below, which need real time to
            // pass. The script is expected to fit into 10000 units; the finished count after the
            // block confirms that it did.
            TestSupport::ManualTime clock(service->clock());
            QVERIFY(runner.load(script, QStringLiteral("password.json")));
            runner.start();
            clock.advance(10000);
            clock.runPending();
        }
        QCOMPARE(finished.count(), 1);
        QVERIFY(app->getCurrentSession());
        Utils::Settings::SettingsModel* preferences = app->getSettingsModel();
        QVERIFY(preferences);
        // Starts from a different page on purpose. If General were active already, the last check
        // would pass even if the button did nothing.
        preferences->activatePage(Utils::Settings::SettingsPageType::Advanced, -1, -1);
        QPointer<Dialogs::PasswordChangeNotification> dialog = app->passwordChangeDialog();
        QVERIFY(dialog);
        QTRY_VERIFY(dialog->isVisible());
        QCOMPARE(dialog->windowTitle(), QStringLiteral("Update Password"));
        QPushButton* updateNow =
            dialog->findChild<QDialogButtonBox*>(QStringLiteral("buttons"))->button(QDialogButtonBox::Ok);
        QCOMPARE(updateNow->text(), QStringLiteral("Update Now"));
        updateNow->click();
        // A null pointer here means the notice was deleted, not merely hidden. The button belongs
        // to the dialog, so it must not be used after this.
        QTRY_VERIFY(dialog.isNull());
        auto* page = qobject_cast<Utils::Settings::SettingsPage*>(preferences->getActivePage());
        QVERIFY(page);
        QCOMPARE(int(page->getType()), int(Utils::Settings::SettingsPageType::General));
    }

    // The executives script switches the assistant's menu on before signing in: "Call As:"
    // lists the demo account's two executives, and choosing one checks it.
    void executivesScriptOffersCallAs()
    {
        const QByteArray script = readFile(kExecutivesScript);
        QVERIFY(!script.isEmpty());
        ShippedAccount account;
        Service* service = Service::instance();
        Zelq::Simulation::ScriptRunner runner(service);
        QSignalSpy finished(&runner, &Zelq::Simulation::ScriptRunner::finished);
        TestSupport::LogCapture log;
        {
            TestSupport::ManualTime clock(service->clock());
            QVERIFY(runner.load(script, QStringLiteral("executives.json")));
            // Without the call-settings entries the Calls menu and its Executive Assistant
            // sub-menu fit in the window the test clicks in.
            TestSupport::simSession().setConfigValue(Zelq::Configuration::KCallSettingsMenu, false);
            // The setting above is applied after loading but before the script starts and signs
            // in, so the session begins with the shorter menu.
            runner.start();
            clock.advance(10000);
            clock.runPending();
        }
        QCOMPARE(finished.count(), 1);
        QVERIFY(app->getCurrentSession());
        QML::MainWindow* main = app->mainWindow();
        QVERIFY(main);
        main->show();
        QVERIFY(QTest::qWaitForWindowExposed(main));
        TestSupport::MenuBarView bar(main);
        const QString elsa = QStringLiteral("Elsa Nettlecombe");
        const QString sven = QStringLiteral("Sven Jorvane");
        const QStringList path = {QStringLiteral("Calls"), QStringLiteral("Executive Assistant")};
        // The sub-menu comes with the script's executives.
        QVERIFY(bar.open({path.first()}));
        QTRY_VERIFY(bar.isShown(path.last()));
        QVERIFY(bar.open(path));
        QTRY_VERIFY(bar.isShown(sven));
        // Compares the complete sub-menu in order, so a missing, doubled or additional executive
        // would fail.
        QCOMPARE(bar.shownTexts(), (QStringList{QStringLiteral("Call As:"), elsa, sven}));
        QVERIFY(bar.click(sven));
        // The check mark is read from a newly opened menu, so it shows what the program kept, not
        // how the clicked entry looked.
        QVERIFY(bar.open(path));
        QTRY_VERIFY(bar.isChecked(sven));
        // The choice is exclusive: checking Sven must leave Elsa unchecked.
        QVERIFY(!bar.isChecked(elsa));
        QVERIFY(bar.close());
        QVERIFY2(log.failedGuards().isEmpty(), qPrintable(log.failedGuards().join('\n')));
    }

    // The emergency-verification script configures the check before signing in: the question
    // comes up after sign-in, and "No", pressed on it, closes it with the user still signed in.
    void emergencyScriptAsksForTheAddress()
    {
        const QByteArray script = readFile(kEmergencyScript);
        QVERIFY(!script.isEmpty());
        ShippedAccount account;
        TestSupport::MessageBoxCleaner boxes;
        Service* service = Service::instance();
        Zelq::Simulation::ScriptRunner runner(service);
        QSignalSpy finished(&runner, &Zelq::Simulation::ScriptRunner::finished);
        TestSupport::LogCapture log;
        {
            TestSupport::ManualTime clock(service->clock());
            QVERIFY(runner.load(script, QStringLiteral("emergency_verification.json")));
            runner.start();
            clock.advance(10000);
            clock.runPending();
        }
        QCOMPARE(finished.count(), 1);
        QVERIFY(app->getCurrentSession());
        QVERIFY(app->externalServiceVerification());
        const QString title = QStringLiteral("Address Verification");
        // Waits for exactly one box with the title, so the question may neither be missing nor
        // come up twice.
        QTRY_COMPARE(TestSupport::messageBoxes(TestSupport::ShownBoxes, title).size(), 1);
        Dialogs::MessageWindow* box = TestSupport::messageBoxes(TestSupport::ShownBoxes, title).first();
        QCOMPARE(box->text(), QStringLiteral("Do you need to update your address?"));
        QAbstractButton* no = nullptr;
        for (QAbstractButton* button : box->buttonBox()->buttons())
            if (button->text().remove(QLatin1Char('&')) == QLatin1String("No"))
                no = button;
        QVERIFY(no);
        // mouseClick() aims at the middle of the button, so the button needs its size first.
        QTRY_VERIFY(no->isVisible() && no->width() > 0);
        QTest::mouseClick(no, Qt::LeftButton);
        QTRY_VERIFY(TestSupport::messageBoxes(TestSupport::ShownBoxes, title).isEmpty());
        // The box leaving the screen and the verification letting go of its dialog are separate
        // events, so both are waited for.
        QTRY_VERIFY(!app->externalServiceVerification()->confirmDialog());
        // Gives anything posted by the answer a chance to run, so that the session check below
        // would notice a delayed sign-out.
        QCoreApplication::processEvents();
        QVERIFY(app->getCurrentSession());
        QCOMPARE(app->externalServiceVerification()->state(), Utils::ExternalServiceVerification::None);
        QVERIFY2(log.failedGuards().isEmpty(), qPrintable(log.failedGuards().join('\n')));
    }

    // "Yes" to the emergency-verification script's question reaches the simulated verification
    // service: it opens a session, its page shows with the user's login token, and its answer
    // ends the run; a refused session request ends it quietly.
    void emergencyScriptReachesTheVerificationService_data()
    {
        // A refusal of 0 lets the service accept the session request; another value is passed to
        // it as the refusal. "answer" is what the service reports as the outcome: 0 must give one
        // success, 5 one failure. In the refused row the test returns before an answer is given,
        // so its -1 goes unused.
        QTest::addColumn<int>("refusal");
        QTest::addColumn<int>("answer");
        QTest::addColumn<int>("successes");
        QTest::addColumn<int>("failures");
        QTest::newRow("address confirmed") << 0 << 0 << 1 << 0;
        QTest::newRow("verification failed") << 0 << 5 << 0 << 1;
        QTest::newRow("session refused") << 503 << -1 << 0 << 0;
    }
    void emergencyScriptReachesTheVerificationService()
    {
        QFETCH(int, refusal);
        QFETCH(int, answer);
        QFETCH(int, successes);
        QFETCH(int, failures);
        const QByteArray script = readFile(kEmergencyScript);
        QVERIFY(!script.isEmpty());
        ShippedAccount account;
        TestSupport::MessageBoxCleaner boxes;
        TestSupport::VerificationPageWindows pages;
        Service* service = Service::instance();
        const QString token = QStringLiteral("login-token-1");
        // A fixed token is set before sign-in, so that the address of the page opened later can be
        // compared with a known value.
        TestSupport::simPortal().setLoginTokenAnswer(token, false);
        QObject* verificationPart = service->part(QStringLiteral("verification"));
        QVERIFY(verificationPart);
        // Holding the answers keeps the outcome open until the test gives it, which makes the
        // client's repeated questions observable. The part is a plain QObject, so its methods are
        // called by name; invokeMethod() returns false for an unknown name, and the check reports
        // that.
        QVERIFY(QMetaObject::invokeMethod(verificationPart, "holdAnswers", Q_ARG(bool, true)));
        QVERIFY(QMetaObject::invokeMethod(verificationPart, "refuseSessions", Q_ARG(int, refusal)));
        Zelq::Simulation::ScriptRunner runner(service);
        {
            TestSupport::ManualTime clock(service->clock());
            QVERIFY(runner.load(script, QStringLiteral("emergency_verification.json")));
            runner.start();
            clock.advance(10000);
            clock.runPending();
        }
        Utils::ExternalServiceVerification* verification = app->externalServiceVerification();
        QVERIFY(verification);
        // A short interval, set before "Yes" is pressed, so that the status requests come quickly
        // and the test doesn't wait for the normal pace.
        verification->setPollInterval(10);
        QSignalSpy succeeded(verification, &Utils::ExternalServiceVerification::verificationSuccessful);
        QSignalSpy failed(verification, &Utils::ExternalServiceVerification::verificationFailed);
        const QString title = QStringLiteral("Address Verification");
        QAbstractButton* yes = nullptr;
        // boxButton() gives null until the box is shown and laid out, so this waits for a button
        // that can really be clicked.
        QTRY_VERIFY((yes = boxButton(title, QStringLiteral("Yes"))));
        QTest::mouseClick(yes, Qt::LeftButton);
        // Reads the service's list at each call, so it can be used inside the polling checks.
        const auto sessions = [] { return partState(QStringLiteral("verification"), {QStringLiteral("sessions")}).toList(); };
        if (refusal != 0) {
            // Waiting for the login token request first proves that "Yes" set the run going. The
            // state alone wouldn't: None is also what it holds when nothing is under way.
            QTRY_COMPARE(TestSupport::requestsNamed(QStringLiteral("tokenRetriever.requestLoginToken")).size(), 1);
            QTRY_COMPARE(verification->state(), Utils::ExternalServiceVerification::None);
            QVERIFY(sessions().isEmpty());
            QCOMPARE(pages.count(), 0);
            // Ending quietly means that neither signal is sent, so the sum of both must stay 0.
            QCOMPARE(succeeded.count() + failed.count(), 0);
            return;
        }
        QTRY_COMPARE(pages.count(), 1);
        // The page has to carry the token set above, which ties it to the signed-in user.
        QCOMPARE(QUrlQuery(pages.url(0)).queryItemValue(QStringLiteral("token")), token);
        QCOMPARE(sessions().size(), 1);
        // The client asks the service for the outcome until it has one.
        QTRY_VERIFY(sessions().first().toMap().value(QStringLiteral("statusRequests")).toInt() >= 1);
        // The client has asked at least once, but the answer is still held back, so no outcome may
        // have been reported yet.
        QCOMPARE(succeeded.count() + failed.count(), 0);
        QVERIFY(QMetaObject::invokeMethod(verificationPart, "answer", Q_ARG(int, answer)));
        // Waits for one signal of either kind, then compares both counts. A wrong outcome thus
        // fails at once with its numbers instead of running into a timeout.
        QTRY_COMPARE(succeeded.count() + failed.count(), 1);
        QCOMPARE(succeeded.count(), successes);
        QCOMPARE(failed.count(), failures);
        QCOMPARE(sessions().first().toMap().value(QStringLiteral("status")).toInt(), answer);
        // The page's window must close by itself once the outcome is known.
        QTRY_VERIFY(!pages.window(0));
    }
};

// The class is declared in a source file with Q_OBJECT, so its moc output has to be included
// below, after the full declaration.
KC_OFFSCREEN_TEST_MAIN(TestAppDemo, ZULKApplication, Initialized)

#include "tst_app_demo.moc"
