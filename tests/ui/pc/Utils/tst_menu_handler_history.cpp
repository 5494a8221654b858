// The menus of history entries, the history buttons, My Room and the own picture, as the
// handler builds them; what each entry reaches in the simulated service.
#include "Providers/factory.h"
#include "Providers/menu_action_provider.h"
#include "Utils/Menu/menu_model.h"
#include "Utils/menu_handler.h"
#include "Utils/presence_helper.h"

#include <configured_session.h>
#include <sandboxed_sim.h>
#include <sim_group_chats.h>
#include <save_file_chooser_guard.h>
#include <sim_requests.h>
#include <test_sandbox.h>
#include <url_opener_guard.h>

#include <Zelq/Actions/Action.h>
#include <Zelq/Actions/ActiveCommsSourceComposite.h>
#include <Zelq/Actions/ContactSourceComposite.h>
#include <Zelq/Actions/Provider.h>
#include <Zelq/Configuration/ConfigKey.h>
#include <Zelq/Contacts/Contacts.h>
#include <Zelq/Contacts/IContact.h>
#include <Zelq/Models/TimelineEntry.h>
#include <Zelq/Models/TimelineEntryCall.h>
#include <Zelq/Models/TimelineEntryVoiceMail.h>
#include <Zelq/Presence/PresenceData.h>
#include <Zelq/Presence/PresenceState.h>
#include <Zelq/Sessions/SessionManagerBase.h>
#include <Zelq/Simulation/Service.h>

#include <QAction>
#include <QMenu>
#include <QSignalSpy>
#include <QTest>

#include <functional>
#include <memory>
#include <vector>
#include <sim_part.h>

using Providers::MenuActionId;
using TestSupport::simService;
using Utils::MenuHandler;
using Zelq::Models::TimelineEntry;
using Zelq::Models::TimelineEntryVoiceMail;
namespace Keys = Zelq::Configuration;
using Config = QMap<int, QVariant>;

namespace {
// The caller of all voicemails and the fax in the fixture. None of the menu expectations depend on
// it.
const QString kCaller = QStringLiteral("+1 555 0142");

// Works on its own copy, as remove() changes the string in place. It strips the mnemonic markers
// so that texts compare by their wording.
QString plain(QString text)
{
    return text.remove(QLatin1Char('&'));
}

// What the service heard of the history entries: "request:entry key[:read]".
const QStringList kEntryRequests{"timeline.setVoicemailRead", "timeline.resetMissedCalls",
                                 "timeline.dismissUnreadMessages", "timeline.openFaxMessage",
                                 "timeline.saveMedia"};
} // namespace

// Every test starts with open(), which builds a session for its configuration and a handler on top
// of it. History tests then create entries and add them to the contact source as the selection.
// nextMenu() catches the menu the handler hands out, describe() turns it into strings, and entry()
// finds the action to trigger. What happened is read from the service's recorded requests or from
// the handler's signals. After each test cleanup() takes the objects apart again.
class TestMenuHandlerHistory : public QObject
{
    Q_OBJECT
    std::unique_ptr<TestSupport::SandboxedSim> m_Client;
    // The members from here to the handler build on one another: the later ones take raw pointers
    // to the earlier ones, so open() makes them in this order.
    std::unique_ptr<TestSupport::ConfiguredSession> m_Session;
    std::unique_ptr<Providers::MenuActionProvider> m_MenuActions;
    std::unique_ptr<Providers::Factory> m_Factory;
    std::unique_ptr<Zelq::Actions::ContactSourceComposite> m_Contacts;
    std::unique_ptr<Zelq::Actions::ActiveCommsSourceComposite> m_ActiveComms;
    // Holds plain pointers to the objects above, which is why it is made last among them and
    // released first.
    std::unique_ptr<MenuHandler> m_Handler;
    // The history fixture, by key.
    QMap<QString, TimelineEntry*> m_Entries;
    // Parent of all the entries. Releasing it deletes them together, and the pointers in the map
    // above are not valid after that.
    std::unique_ptr<QObject> m_EntryOwner;

    // Valid only after open() and until cleanup().
    Zelq::Sessions::SessionManagerBase* session() const { return m_Session->session(); }

    // The configuration, features and edition are fixed when the session is made, so a test has to
    // give them here and cannot change them later through this class.
    void open(const Config& config, const QStringList& features = {}, const QString& variant = QString())
    {
        m_Session = std::make_unique<TestSupport::ConfiguredSession>(config, features, variant);
        QVERIFY(session());
        m_MenuActions.reset(Providers::MenuActionProvider::create(nullptr));
        // The factory decides from the session which helpers exist; the picture menu's test checks
        // the presence helper on it.
        m_Factory = std::make_unique<Providers::Factory>(session(), session()->contactsManager(), nullptr);
        m_Contacts = std::make_unique<Zelq::Actions::ContactSourceComposite>(session()->config());
        m_ActiveComms = std::make_unique<Zelq::Actions::ActiveCommsSourceComposite>(session()->config(), QString());
        // The last two arguments are null: the menus tested here are built without a window
        // manager for communications.
        m_Handler = std::make_unique<MenuHandler>(session(), m_Factory.get(), m_MenuActions.get(), session()->config(),
                                                  m_ActiveComms.get(), m_Contacts.get(), nullptr, nullptr);
        // New for each test, so that entries of an earlier one cannot turn up in a later
        // selection.
        m_EntryOwner = std::make_unique<QObject>();
    }

    // The next menu the handler opens, after aboutToOpenMenu; null when none opened.
    std::unique_ptr<QMenu> nextMenu(const std::function<void()>& show)
    {
        // The spy has to exist before show() runs, as it must catch the signal that precedes the
        // menu.
        QSignalSpy about(m_Handler.get(), &MenuHandler::aboutToOpenMenu);
        std::unique_ptr<QMenu> menu;
        bool inOrder = false;
        // The lambda works on local variables by reference, so the connection must not outlast
        // this function; it is cut right after show().
        QMetaObject::Connection c = connect(m_Handler.get(), &MenuHandler::openMenu, this,
                                            [&](QMenu* m, QPoint pos, bool del, Utils::Menu::MenuModel* model) {
                                                // Takes ownership, since the handler only hands the
                                                // menu over. If a second menu came during the same
                                                // call, it would replace and delete the first.
                                                menu.reset(m);
                                                // When the menu arrives, the announcement must
                                                // already have been counted once. The other
                                                // conditions are a null position, deletion on close,
                                                // and no menu model.
                                                inOrder = about.count() == 1 && pos.isNull() && del && !model;
                                            });
        // The menu must be handed over during this call. Nothing waits for one that comes later.
        show();
        disconnect(c);
        // Only warns, because QVERIFY needs a function that returns void. The menu is still
        // returned and the test goes on with it.
        if (menu && !inOrder)
            qWarning("menu handed over out of order");
        return menu;
    }

    // "-" for a separator, "#id" for an application action, "(off)" before a disabled entry;
    // hidden entries are left out.
    QStringList describe(const QMenu* menu) const
    {
        QStringList out;
        for (const QAction* action : menu->actions()) {
            // Hidden entries are skipped because the user does not see them; an entry the handler
            // hides counts as absent in the expectations.
            if (!action->isVisible())
                continue;
            QString text = action->isSeparator() ? QStringLiteral("-") : plain(action->text());
            // Application actions are recognised by pointer and not by text. A match with id 10019
            // reads "#10019", so the expectations do not depend on the wording and prove that the
            // shared action itself is in the menu.
            for (int id = MenuActionId::ActionPreferences; id <= MenuActionId::ActionResetGuestLink; ++id)
                if (m_MenuActions && action == m_MenuActions->getAction(id))
                    text = QStringLiteral("#%1").arg(id);
            // Comes after the id search and overrides it. The title of the sub-menu is used, which
            // a test can set itself.
            if (action->menu())
                text = QStringLiteral("menu:") + plain(action->menu()->title());
            // The prefix goes in front of whichever form was chosen above, as in "(off)Add Room".
            out << (action->isEnabled() ? text : QStringLiteral("(off)") + text);
        }
        return out;
    }

    // Finds hidden and disabled entries too, unlike describe(). Null means that no entry has the
    // text, so callers need to know it is there before triggering it.
    static QAction* entry(const QMenu* menu, const QString& text)
    {
        for (QAction* action : menu->actions())
            if (plain(action->text()) == text)
                return action;
        return nullptr;
    }

    // The fixture's history: unread and read voicemails, a fax, a missed call and an unread chat.
    void makeEntries()
    {
        // Makes each voicemail twice: first in the simulated service, which gives the id, then as
        // a client entry with that same id. The shared id lets later requests for the entry reach
        // the service's voicemail.
        const auto voiceMail = [this](const QString& key, bool read, bool fax) {
            const QString id = TestSupport::simCalls().newVoicemail(kCaller, 60, read, fax);
            auto* vm = new TimelineEntryVoiceMail(id, m_EntryOwner.get());
            vm->setType(TimelineEntry::VoiceMail);
            vm->setId(id);
            vm->setMediaKind(fax ? TimelineEntry::Fax : TimelineEntry::Audio);
            // The service is told whether the message was read, the entry whether it is new, so
            // the flag is inverted.
            vm->setNewComms(!read);
            // The test rows use these short keys, because the ids are known only when the test
            // runs.
            m_Entries.insert(key, vm);
        };
        // Between them the four cover what the rows need: two unread recordings, one already read,
        // and a fax that is unread.
        voiceMail(QStringLiteral("vm"), false, false);
        voiceMail(QStringLiteral("vmRead"), true, false);
        voiceMail(QStringLiteral("vm2"), false, false);
        voiceMail(QStringLiteral("fax"), false, true);
        // The call and the chat exist only as client entries with fixed ids; nothing is created
        // for them in the service.
        auto* call = new Zelq::Models::TimelineEntryCall(m_EntryOwner.get());
        call->setType(TimelineEntry::Call);
        call->setId(QStringLiteral("call-1"));
        call->setNewComms(true);
        m_Entries.insert(QStringLiteral("call"), call);
        auto* chat = new TimelineEntry(m_EntryOwner.get());
        chat->setType(TimelineEntry::Chat);
        chat->setId(QStringLiteral("chat-1"));
        // Both are unread, which the rows that mark them as viewed rely on.
        chat->setNewComms(true);
        m_Entries.insert(QStringLiteral("chat"), chat);
        // Recordings are playable once fetched.
        for (const QString& key : {"vm", "vmRead", "vm2"}) {
            // Only the three recordings are waited for. The fax is opened and not played, so it is
            // not in this list.
            auto* vm = qobject_cast<TimelineEntryVoiceMail*>(m_Entries.value(key));
            QTRY_VERIFY(!vm->getMediaPath().isEmpty());
        }
    }

    // Turns service ids back into the fixture's keys, so expected requests can be written down in
    // advance. An unknown id is returned unchanged and then shows up in the failure message.
    QString keyOf(const QString& id) const
    {
        for (auto it = m_Entries.cbegin(); it != m_Entries.cend(); ++it)
            if (it.value()->getId() == id)
                return it.key();
        return id;
    }

    // Keeps the order in which the service recorded the requests, so a comparison also checks the
    // order of the selection.
    QStringList entryRequests() const
    {
        QStringList out;
        for (const QVariant& request : simService()->requests()) {
            const QVariantMap map = request.toMap();
            const QString what = map.value(QStringLiteral("what")).toString();
            // Other requests, such as those of the session itself, are dropped; the expectations
            // list only what concerns entries.
            if (!kEntryRequests.contains(what))
                continue;
            const QVariantMap args = map.value(QStringLiteral("args")).toMap();
            // Marking the entry "vm" as read gives "timeline.setVoicemailRead:vm:read". A request
            // without a read flag ends after the key and so has two parts instead of three, which
            // the history test uses to tell them apart.
            QString line = what + QLatin1Char(':') + keyOf(args.value(QStringLiteral("id")).toString());
            if (args.contains(QStringLiteral("read")))
                line += args.value(QStringLiteral("read")).toBool() ? QStringLiteral(":read") : QStringLiteral(":unread");
            out << line;
        }
        return out;
    }

private slots:
    // One simulated client serves all tests, while the sessions on top of it are made anew by
    // open().
    void initTestCase() { m_Client = std::make_unique<TestSupport::SandboxedSim>(); }
    void cleanupTestCase() { m_Client.reset(); }
    // Qt Test calls this after each test row, also after one that failed halfway. Resetting
    // something that was not created does nothing.
    void cleanup()
    {
        // The map holds plain pointers, so it is emptied before the owner deletes the entries.
        m_Entries.clear();
        // Goes before everything it was given pointers to.
        m_Handler.reset();
        m_EntryOwner.reset();
        m_ActiveComms.reset();
        m_Contacts.reset();
        m_Factory.reset();
        m_MenuActions.reset();
        // Comes last, because the factory and both composites were built from this session.
        m_Session.reset();
    }

    // The top of a history menu by selection (first entry first) and whether it has unread
    // entries; then what the chosen entry reaches.
    void historyEntries_data()
    {
        // Keys into the fixture's map. The order matters, as the first entry decides what kind of
        // menu is built.
        QTest::addColumn<QStringList>("selection");
        // Passed to the handler as given and not worked out from the entries, so a row may call an
        // unread entry read; the menu then follows the flag.
        QTest::addColumn<bool>("newComms");
        // Empty leaves the entry alone, "playing" starts real playback, and a number is sent to
        // the service as the media state. The last two need a voicemail or a fax at the front of
        // the selection.
        QTest::addColumn<QString>("state");
        // Compared with the beginning of the menu only; the entries that follow are checked just
        // for not repeating these.
        QTest::addColumn<QStringList>("top");
        // When empty, the row ends once the menu has been compared.
        QTest::addColumn<QString>("choice");
        // Lists the service requests first, then the handler's delete signal, then playback, in
        // the order in which the test collects them.
        QTest::addColumn<QStringList>("reached");

        const QStringList one{"Play", "Mark as New", "Save As...", "Delete", "-"};
        QTest::newRow("one voicemail, play") << QStringList{"vmRead"} << false << "" << one << "Play"
                                             << QStringList{"playing:vmRead"};
        QTest::newRow("one voicemail, mark as new") << QStringList{"vmRead"} << false << "" << one << "Mark as New"
                                                    << QStringList{"timeline.setVoicemailRead:vmRead:unread"};
        QTest::newRow("one voicemail, save") << QStringList{"vmRead"} << false << "" << one << "Save As..."
                                             << QStringList{"timeline.saveMedia:vmRead"};
        // Deleting is not sent to the service from the menu. The handler emits a signal, and that
        // is what the row expects.
        QTest::newRow("one voicemail, delete") << QStringList{"vmRead"} << false << "" << one << "Delete"
                                               << QStringList{"deleteVoiceMails"};
        QTest::newRow("unread voicemail, mark as viewed")
            << QStringList{"vm"} << true << "" << QStringList{"Play", "Mark as Viewed", "Save As...", "Delete", "-"}
            << "Mark as Viewed" << QStringList{"timeline.setVoicemailRead:vm:read"};
        // Nothing is expected to reach the service. That playback stopped is checked separately at
        // the end of the test.
        QTest::newRow("playing voicemail, pause")
            << QStringList{"vmRead"} << false << "playing" << QStringList{"Pause", "Mark as New", "Save As...", "Delete", "-"}
            << "Pause" << QStringList{};
        // The entry stays in the menu but is disabled, and the others still work: the row saves
        // the message to prove it.
        QTest::newRow("voicemail not playable")
            << QStringList{"vmRead"} << false << "7"
            << QStringList{"(off)Play", "Mark as New", "Save As...", "Delete", "-"} << "Save As..."
            << QStringList{"timeline.saveMedia:vmRead"};
        // A fax offers "Open" where a recording offers "Play"; the other entries are the same.
        QTest::newRow("fax, open") << QStringList{"fax"} << true << ""
                                   << QStringList{"Open", "Mark as Viewed", "Save As...", "Delete", "-"} << "Open"
                                   << QStringList{"timeline.openFaxMessage:fax"};
        // A fax never turns into "Pause", whatever its media state says. The row also passes false
        // for an unread fax, so the menu offers to mark it as new.
        QTest::newRow("fax said playing still opens")
            << QStringList{"fax"} << false << "10" << QStringList{"Open", "Mark as New", "Save As...", "Delete", "-"}
            << "Mark as New" << QStringList{"timeline.setVoicemailRead:fax:unread"};

        // With more than one voicemail there is no playing or saving, only what can be done to the
        // selection as a whole.
        const QStringList several{"Mark Selected Viewed", "Mark Selected New", "Delete Selected", "-"};
        // One request for each voicemail, in the order of the selection.
        QTest::newRow("two voicemails, viewed") << QStringList{"vm", "vm2"} << true << "" << several
                                                << "Mark Selected Viewed"
                                                << QStringList{"timeline.setVoicemailRead:vm:read",
                                                               "timeline.setVoicemailRead:vm2:read"};
        // One of the two is unread already and is still sent: the state of the entries does not
        // filter the requests.
        QTest::newRow("two voicemails, new") << QStringList{"vm", "vmRead"} << false << "" << several
                                             << "Mark Selected New"
                                             << QStringList{"timeline.setVoicemailRead:vm:unread",
                                                            "timeline.setVoicemailRead:vmRead:unread"};
        // Two voicemails give one signal, not one for each.
        QTest::newRow("two voicemails, delete") << QStringList{"vm", "vm2"} << false << "" << several
                                                << "Delete Selected" << QStringList{"deleteVoiceMails"};
        // A voicemail first makes a voicemail selection: only its voicemails are marked.
        QTest::newRow("voicemail then call") << QStringList{"vm", "call"} << true << "" << several
                                             << "Mark Selected Viewed"
                                             << QStringList{"timeline.setVoicemailRead:vm:read"};

        // The two kinds are cleared by different requests. The unread flag adds the entry and a
        // separator of its own, which is why two separators follow one another here.
        QTest::newRow("call and chat, unread")
            << QStringList{"call", "chat"} << true << "" << QStringList{"Mark as Viewed", "-", "-"} << "Mark as Viewed"
            << QStringList{"timeline.resetMissedCalls:call", "timeline.dismissUnreadMessages:chat"};
        // Without unread entries only the one separator is left, and there is nothing to choose.
        QTest::newRow("call and chat, read") << QStringList{"call", "chat"} << false << "" << QStringList{"-"}
                                             << "" << QStringList{};
        // A call first: the voicemail in the selection is left alone.
        QTest::newRow("call then voicemail")
            << QStringList{"call", "vm"} << true << "" << QStringList{"Mark as Viewed", "-", "-"} << "Mark as Viewed"
            << QStringList{"timeline.resetMissedCalls:call"};
        QTest::newRow("chat then voicemail, read") << QStringList{"chat", "vm"} << false << "" << QStringList{"-"}
                                                   << "" << QStringList{};
    }
    void historyEntries()
    {
        QFETCH(QStringList, selection);
        QFETCH(bool, newComms);
        QFETCH(QString, state);
        QFETCH(QStringList, top);
        QFETCH(QString, choice);
        QFETCH(QStringList, reached);
        // Chat, audio calls and visual voicemail are switched on together, since the rows mix all
        // three kinds of entries.
        open({{Keys::KChatEnabled, true}, {Keys::KAudioCallsEnabled, true}, {Keys::KVisualVoiceMail, true}});
        // Save As and Open reach the desktop: the user cancels, the viewer is a stand-in.
        TestSupport::SaveFileChooserGuard cancelled{QString()};
        // Both guards live until the end of the test, as the entries that need them are triggered
        // only after the menu has been checked.
        TestSupport::UrlOpenerGuard viewer;
        makeEntries();
        // Null when the selection starts with a call or a chat. The code below uses it unchecked
        // only in rows with a media state, which all start with a voicemail or a fax.
        auto* first = qobject_cast<TimelineEntryVoiceMail*>(m_Entries.value(selection.first()));
        if (state == QLatin1String("playing")) {
            // Playback has to be running before the menu is built, otherwise "Play" would be
            // offered.
            first->playMedia();
            QVERIFY(first->isPlaying());
        } else if (!state.isEmpty()) {
            TestSupport::simCalls().setVoicemailMediaState(first->getId(), state.toInt());
        }
        // Sources are added one by one in the row's order, so the first key is also the first
        // entry the handler sees.
        for (const QString& key : selection)
            m_Contacts->addSource(m_Entries.value(key));
        QSignalSpy deletes(m_Handler.get(), &MenuHandler::deleteVoiceMails);
        // Creating and playing the entries may have been recorded too; from here on only the
        // chosen entry counts.
        simService()->clearRequests();

        std::unique_ptr<QMenu> menu = nextMenu([&] { m_Handler->showPopupMenu(true, newComms); });
        QVERIFY(menu);
        const QStringList shown = describe(menu.get());
        QVERIFY2(shown.mid(0, top.size()) == top, qPrintable(shown.join(',')));
        // Nothing of these entries further down.
        for (const QString& text : {"Play", "Pause", "Open", "Mark as Viewed", "Mark as New", "Delete", "Delete Selected"})
            QVERIFY2(shown.mid(top.size()).indexOf(text) < 0 && shown.mid(top.size()).indexOf("(off)" + QString(text)) < 0,
                     qPrintable(shown.join(',')));
        // These rows have said all they can once the menu has been compared.
        if (choice.isEmpty())
            return;

        QAction* chosen = entry(menu.get(), choice);
        QVERIFY(chosen);
        chosen->trigger();
        QStringList got;
        // Requests and playback may come later, so the list is rebuilt until it is long enough.
        // Two marked voicemails wait for two lines; a row that expects nothing passes at once.
        // Playback that the row started itself is not counted.
        QTRY_VERIFY((got = entryRequests() + (deletes.isEmpty() ? QStringList() : QStringList{"deleteVoiceMails"})
                           + (first && first->isPlaying() && state != "playing"
                                  ? QStringList{QStringLiteral("playing:") + selection.first()}
                                  : QStringList()))
                        .size()
                    >= reached.size());
        // The wait above looks only at the number. This comparison rejects a wrong entry, a wrong
        // order or a line too many.
        QCOMPARE(got, reached);
        // The only effect of pausing, as that row expects no request.
        if (state == QLatin1String("playing"))
            QVERIFY(!first->isPlaying());
        // The marks land on the entries once the server took them.
        for (const QString& line : reached) {
            // "timeline.setVoicemailRead:vm:read" splits into three parts: the request, the
            // entry's key and the mark it must end up with, so "vm" must no longer be new.
            const QStringList parts = line.split(':');
            // Voicemail marks are waited for. Missed calls and chats must have lost theirs
            // already, as they are checked without a wait.
            if (parts.size() == 3)
                QTRY_COMPARE(m_Entries.value(parts.at(1))->hasNewComms(), parts.at(2) == QLatin1String("unread"));
            else if (parts.first() == "timeline.resetMissedCalls" || parts.first() == "timeline.dismissUnreadMessages")
                QVERIFY(!m_Entries.value(parts.at(1))->hasNewComms());
        }
        // A call-first selection leaves its voicemail as it was.
        if (selection == QStringList{"call", "vm"})
            QVERIFY(m_Entries.value("vm")->hasNewComms());
        // Choosing an entry must not take the menu down; it still has its actions and belongs to
        // this test.
        QVERIFY(menu->actions().size() > 0);
        // Released here, while its entries are still alive. The rest is left to cleanup().
        menu.reset();
    }

    // A menu gone with its entries leaves the entries alone.
    void historyMenuDiesBeforeItsEntries()
    {
        open({{Keys::KChatEnabled, true}, {Keys::KAudioCallsEnabled, true}});
        makeEntries();
        m_Contacts->addSource(m_Entries.value("vm"));
        m_Contacts->addSource(m_Entries.value("vm2"));
        std::unique_ptr<QMenu> menu = nextMenu([&] { m_Handler->showPopupMenu(true, true); });
        QVERIFY(menu);
        // A guarded pointer, so that the test can see whether the action goes together with its
        // menu.
        QPointer<QAction> markViewed = entry(menu.get(), QStringLiteral("Mark Selected Viewed"));
        QVERIFY(markViewed);
        menu.reset();
        // The action belonged to the menu. If it had stayed behind, it could still act on entries
        // after the menu was gone.
        QVERIFY(!markViewed);
        simService()->clearRequests();
        // Closing without choosing must not mark anything, neither on the entry nor in the
        // service.
        QVERIFY(m_Entries.value("vm")->hasNewComms());
        QVERIFY(entryRequests().isEmpty());
    }

    // The call-history button's menu by visual voicemail (key 154); each entry clears what it
    // names.
    void callHistoryMenu_data()
    {
        QTest::addColumn<bool>("visualVoiceMail");
        QTest::addColumn<QStringList>("shown");
        QTest::newRow("154 off") << false << QStringList{"Mark Calls as Viewed"};
        QTest::newRow("154 on") << true
                                << QStringList{"Mark All as Viewed", "-", "Mark Calls as Viewed",
                                               "Mark Voicemails as Viewed"};
    }
    void callHistoryMenu()
    {
        QFETCH(bool, visualVoiceMail);
        QFETCH(QStringList, shown);
        open({{Keys::KVisualVoiceMail, visualVoiceMail}});
        // A QMap iterates in the order of its keys, for the values as well as for keys(). The
        // loops below depend on this to match spies with names.
        const QMap<QString, QMetaMethod> signalOf{
            {"Mark All as Viewed", QMetaMethod::fromSignal(&MenuHandler::clearMissedCallsAndVoiceMails)},
            {"Mark Calls as Viewed", QMetaMethod::fromSignal(&MenuHandler::clearMissedCalls)},
            {"Mark Voicemails as Viewed", QMetaMethod::fromSignal(&MenuHandler::clearUnreadVoiceMails)}};
        // The menu is opened again for each entry, so every choice starts from a fresh menu and
        // fresh spies.
        for (const QString& text : shown) {
            if (text == QLatin1String("-"))
                continue;
            std::unique_ptr<QMenu> menu = nextMenu([&] { m_Handler->showCallHistoryMenu(); });
            QVERIFY(menu);
            QCOMPARE(describe(menu.get()), shown);
            // Created after the menu has opened and before the entry is triggered, so only the
            // choice itself is counted.
            std::vector<std::unique_ptr<QSignalSpy>> spies;
            for (const QMetaMethod& method : signalOf)
                spies.push_back(std::make_unique<QSignalSpy>(m_Handler.get(), method));
            entry(menu.get(), text)->trigger();
            QStringList emitted;
            // Counts along with the names: the first spy belongs to the first key, the second to
            // the second. The spies were added in that same order.
            int i = 0;
            for (const QString& name : signalOf.keys())
                if (!spies.at(i++)->isEmpty())
                    emitted << name;
            // Exactly one signal may come. Marking everything has its own signal and must not emit
            // the two narrower ones as well.
            QCOMPARE(emitted, QStringList{text});
        }
    }

    // The conversations button's menu needs chat (key 158); without it nothing opens.
    void chatHistoryMenu_data()
    {
        QTest::addColumn<bool>("chat");
        QTest::newRow("158 on") << true;
        QTest::newRow("158 off") << false;
    }
    void chatHistoryMenu()
    {
        QFETCH(bool, chat);
        open({{Keys::KChatEnabled, chat}});
        std::unique_ptr<QMenu> menu = nextMenu([&] { m_Handler->showChatHistoryMenu(); });
        QVERIFY(menu);
        // With chat off a menu is still handed over, but it has no visible entry.
        QCOMPARE(describe(menu.get()), chat ? QStringList{"Mark All as Read"} : QStringList());
        if (!chat)
            return;
        QSignalSpy cleared(m_Handler.get(), &MenuHandler::clearMissedChats);
        entry(menu.get(), QStringLiteral("Mark All as Read"))->trigger();
        QCOMPARE(cleared.count(), 1);
    }

    // The My Room menu by configuration, edition, guest handler, chat server state and the
    // chat action.
    void myRoomMenu_data()
    {
        QTest::addColumn<Config>("config");
        QTest::addColumn<QString>("variant");
        QTest::addColumn<bool>("guest");
        // The value 3 leaves the session's own state alone; another value is set in the simulated
        // service before the menu opens.
        QTest::addColumn<int>("xmppState");
        // Passed straight to the handler. The rows show that "Add Room" appears only when it is
        // true.
        QTest::addColumn<bool>("leftPane");
        QTest::addColumn<QStringList>("shown");

        // The base without a personal room. The configurations below copy it and change single
        // keys, so a row that differs points to the key responsible.
        const Config rooms{{Keys::KProjectRoomsEnabled, true}, {Keys::KProjectRoomCreationEnabled, true},
                           {Keys::KChatEnabled, true}};
        Config myRoom = rooms;
        myRoom.insert(Keys::KMyRoomEnabled, true);
        // The personal room itself is not switched on here, and the row still expects the same
        // room entries: either key is enough.
        Config crossLaunch = rooms;
        crossLaunch.insert(Keys::KCrossLaunchRoom, true);
        // The numbered entries are shared application actions, compared by id. Only joining the
        // room is an entry with a text of its own.
        const QStringList roomEntries{"Join Room", "#10019", "-", "#10023", "#10022", "#10020", "#10021", "-"};
        Config configurable = myRoom;
        configurable.insert(Keys::KAudioCallsEnabled, true);

        // Without a personal room only the room creation remains, and its separator comes first.
        QTest::newRow("no personal room, rooms") << rooms << "" << false << 3 << true << QStringList{"-", "Add Room"};
        QTest::newRow("no personal room, not the icon") << rooms << "" << false << 3 << false << QStringList{};
        Config noCreation = rooms;
        noCreation.insert(Keys::KProjectRoomCreationEnabled, false);
        QTest::newRow("no personal room, no creation") << noCreation << "" << false << 3 << true << QStringList{};
        Config noRooms = rooms;
        noRooms.insert(Keys::KProjectRoomsEnabled, false);
        QTest::newRow("no personal room, no rooms") << noRooms << "" << false << 3 << true << QStringList{};
        // While the server is not connected the entry stays visible but is disabled.
        QTest::newRow("chat server connecting") << rooms << "" << false << 2 << true
                                                << QStringList{"-", "(off)Add Room"};

        QTest::newRow("my room") << myRoom << "" << false << 3 << true << roomEntries + QStringList{"-", "Add Room"};
        QTest::newRow("cross-launch room") << crossLaunch << "" << false << 3 << false << roomEntries;
        // The guest feature adds one more application action after the last separator.
        QTest::newRow("my room, guest handler") << myRoom << "" << true << 3 << false
                                                << roomEntries + QStringList{"#10024"};
        // Configuring the room needs this edition and the configuration built above. Each of the
        // rows that follow changes one thing and loses the entry.
        QTest::newRow("tessaro, configurable") << configurable << "tessaro" << false << 3 << false
                                               << roomEntries + QStringList{"-", "Configure My Room"};
        // Same configuration, other edition: the entry is gone.
        QTest::newRow("desktop, not configurable") << configurable << "desktop" << false << 3 << false << roomEntries;
        // Sets the key to false explicitly instead of leaving it out.
        Config noAudio = myRoom;
        noAudio.insert(Keys::KAudioCallsEnabled, false);
        QTest::newRow("tessaro, 125 off") << noAudio << "tessaro" << false << 3 << false << roomEntries;
        // This key and the one in the next configuration work the other way round: switching
        // either on removes the entry.
        Config bridge = configurable;
        bridge.insert(Keys::KConferenceBridgeAutoDetect, true);
        QTest::newRow("tessaro, 106 on") << bridge << "tessaro" << false << 3 << false << roomEntries;
        Config yrv = configurable;
        yrv.insert(Keys::KRoomsUseYrv, true);
        QTest::newRow("tessaro, 96 on") << yrv << "tessaro" << false << 3 << false << roomEntries;
    }
    void myRoomMenu()
    {
        QFETCH(Config, config);
        QFETCH(QString, variant);
        QFETCH(bool, guest);
        QFETCH(int, xmppState);
        QFETCH(bool, leftPane);
        QFETCH(QStringList, shown);
        open(config, guest ? QStringList{"guest"} : QStringList(), variant);
        // Has to follow open(), which makes the session, and come before the menu, which reads the
        // state when it is built.
        if (xmppState != 3)
            TestSupport::simSession().setSubSessionState(1, xmppState);
        std::unique_ptr<QMenu> menu = nextMenu([&] { m_Handler->showMyRoomMenu(leftPane); });
        QVERIFY(menu);
        QCOMPARE(describe(menu.get()), shown);
    }

    // "Add Room" needs the provider's Chat action, enabled.
    void addRoomFollowsTheChatAction_data()
    {
        QTest::addColumn<QString>("chat");
        QTest::addColumn<bool>("enabled");
        QTest::newRow("enabled") << "enabled" << true;
        QTest::newRow("disabled") << "disabled" << false;
        QTest::newRow("missing") << "missing" << false;
    }
    void addRoomFollowsTheChatAction()
    {
        QFETCH(QString, chat);
        QFETCH(bool, enabled);
        open({{Keys::KProjectRoomsEnabled, true}, {Keys::KProjectRoomCreationEnabled, true}, {Keys::KChatEnabled, true}});
        // The handler's provider, with the actions its menus accept.
        QVERIFY(nextMenu([&] { m_Handler->showChatHistoryMenu(); }));
        // The provider is the handler's own child. Only direct children are searched, so that
        // another one deeper in the tree is not changed by mistake.
        auto* provider = m_Handler->findChild<Zelq::Actions::Provider*>(QString(), Qt::FindDirectChildrenOnly);
        QVERIFY(provider && provider->getActionById(Zelq::Actions::Action::Chat));
        // Alters the provider after the handler has set it up. The action is then created below,
        // so it has to look at the provider's current state.
        if (chat == QLatin1String("disabled"))
            provider->getActionById(Zelq::Actions::Action::Chat)->setEnabled(false);
        else if (chat == QLatin1String("missing"))
            provider->withdrawAction(Zelq::Actions::Action::Chat);
        // Stands in for a menu as the parent and deletes the action at the end of the test.
        QObject owner;
        QAction* addRoom = m_Handler->createAddRoomAction(&owner);
        QVERIFY(addRoom);
        // The new action belongs to the object passed in, so a caller does not delete it
        // separately.
        QCOMPARE(addRoom->parent(), &owner);
        // When the chat action has been withdrawn an action is still returned, only disabled;
        // callers need not handle null.
        QCOMPARE(addRoom->isEnabled(), enabled);
    }

    // "Join Room" starts the room; "Add Room" makes a new chat room on the server.
    void myRoomEntriesReachTheirTargets()
    {
        open({{Keys::KMyRoomEnabled, true}, {Keys::KProjectRoomsEnabled, true},
              {Keys::KProjectRoomCreationEnabled, true}, {Keys::KChatEnabled, true}});
        // The argument is true because "Add Room" is offered only then.
        std::unique_ptr<QMenu> menu = nextMenu([&] { m_Handler->showMyRoomMenu(true); });
        QVERIFY(menu);
        QSignalSpy started(m_Handler.get(), &MenuHandler::startMyRoom);
        entry(menu.get(), QStringLiteral("Join Room"))->trigger();
        QCOMPARE(started.count(), 1);

        // Joining the room came before this, so the list is emptied to leave only what adding a
        // room causes.
        simService()->clearRequests();
        QAction* addRoom = entry(menu.get(), QStringLiteral("Add Room"));
        QVERIFY(addRoom && addRoom->isEnabled());
        addRoom->trigger();
        // Read without a wait: the request must have been recorded by the time trigger() returns.
        const QList<QVariantMap> created = TestSupport::requestsNamed(QStringLiteral("comms.createChat"));
        QCOMPARE(created.size(), 1);
        // The room is created as a group with nobody invited. People can join only once it exists.
        QCOMPARE(created.first().value(QStringLiteral("contacts")).toInt(), 0);
        QCOMPARE(created.first().value(QStringLiteral("group")).toBool(), true);
        // The server makes the new room with the user alone in it.
        QTRY_COMPARE(TestSupport::simOnlyGroupChatMembers().size(), 1);
    }

    // The preference place is set only when "Configure My Room" is chosen: a menu closed
    // without it leaves the Preferences command as it was.
    void configureMyRoomSetsThePlaceWhenChosen_data()
    {
        QTest::addColumn<bool>("choose");
        QTest::newRow("closed") << false;
        QTest::newRow("chosen") << true;
    }
    void configureMyRoomSetsThePlaceWhenChosen()
    {
        QFETCH(bool, choose);
        // The edition and the two keys under which the entry appears; the menu test above shows
        // what removes it.
        open({{Keys::KMyRoomEnabled, true}, {Keys::KAudioCallsEnabled, true}}, {}, QStringLiteral("tessaro"));
        QAction* preferences = m_MenuActions->getAction(MenuActionId::ActionPreferences);
        QVERIFY(preferences);
        QVariantList seen;
        // Reads the properties at the moment the command runs, which is when its receivers need
        // them. A place set only afterwards would not be seen here.
        connect(preferences, &QAction::triggered, this, [&] {
            seen << preferences->property("SettingsPageTypeProperty")
                 << preferences->property("SettingsSectionTypeProperty")
                 << preferences->property("SettingsItemTextIdProperty");
        });
        std::unique_ptr<QMenu> menu = nextMenu([&] { m_Handler->showMyRoomMenu(false); });
        QVERIFY(menu);
        QAction* configure = entry(menu.get(), QStringLiteral("Configure My Room"));
        QVERIFY(configure);
        if (choose)
            configure->trigger();
        // The menu goes in both rows. In the row without a choice this is the only thing that
        // happens to it.
        menu.reset();
        // Three values mean that the command ran exactly once; a second run would have added three
        // more.
        if (choose)
            QCOMPARE(seen, (QVariantList{7, 25, 174}));
        else
            QVERIFY(seen.isEmpty());
        // A dynamic property that was never set reads as invalid. This proves that building the
        // menu did not prepare the shared command ahead of time.
        if (!choose) {
            QVERIFY(!preferences->property("SettingsPageTypeProperty").isValid());
            QVERIFY(!preferences->property("SettingsSectionTypeProperty").isValid());
            QVERIFY(!preferences->property("SettingsItemTextIdProperty").isValid());
        }
    }

    // The own picture's menu by presence, edition and presence helper.
    void ownContactMenu_data()
    {
        QTest::addColumn<int>("presence");
        QTest::addColumn<QString>("variant");
        QTest::addColumn<bool>("presenceHelper");
        QTest::addColumn<bool>("availability");
        QTest::addColumn<QStringList>("shown");
        // The two states used here differ in whether the photo entries are enabled; the entries
        // themselves stay in the menu.
        const int available = Zelq::Presence::PresenceState::Available;
        const int offline = Zelq::Presence::PresenceState::Offline;
        const QStringList photo{"Change Profile Photo", "Clear Profile Photo"};
        const QStringList photoOff{"(off)Change Profile Photo", "(off)Clear Profile Photo"};
        QTest::newRow("available") << available << "desktop" << false << false << photo;
        QTest::newRow("offline") << offline << "desktop" << false << false << photoOff;
        // In this edition the photo can be changed but not cleared, so the second entry is absent
        // and not just disabled.
        QTest::newRow("cloud messaging") << available << "pluvo" << false << false
                                         << QStringList{"Change Profile Photo"};
        QTest::newRow("cloud messaging, offline") << offline << "pluvo" << false << false
                                                  << QStringList{"(off)Change Profile Photo"};
        // Availability appears only when it is asked for and a presence helper exists. This row
        // and the next each leave out one of the two.
        QTest::newRow("availability asked, no helper") << available << "desktop" << false << true << photo;
        QTest::newRow("helper, not asked") << available << "desktop" << true << false << photo;
        QTest::newRow("helper, asked") << available << "desktop" << true << true
                                       << QStringList{"menu:availability", "-"} + photo;
    }
    void ownContactMenu()
    {
        QFETCH(int, presence);
        QFETCH(QString, variant);
        QFETCH(bool, presenceHelper);
        QFETCH(bool, availability);
        QFETCH(QStringList, shown);
        // Presence is configured only in the rows that want a helper, which is what makes the
        // factory provide one.
        open({{Keys::KPresenceEnabled, presenceHelper}}, {}, variant);
        QCOMPARE(m_Factory->getPresenceHelper() != nullptr, presenceHelper);
        // Gives the sub-menu a known title, so that describe() shows it as "menu:availability"
        // whatever title it had.
        if (presenceHelper)
            m_Factory->getPresenceHelper()->getAvailabilityMenu()->setTitle(QStringLiteral("availability"));
        TestSupport::simPeople().setOwnPresence(presence);
        Zelq::Contacts::IContact* own = session()->contactsManager()->getContact(0).Ptr();
        QVERIFY(own);
        // The new presence reaches the contact through the event loop. The menu is built only
        // afterwards, because it decides then which entries are enabled.
        QTRY_COMPARE(own->getPresence()->getStateNumber(), presence);
        std::unique_ptr<QMenu> menu = nextMenu([&] { m_Handler->showOwnContactMenu(availability); });
        QVERIFY(menu);
        QCOMPARE(describe(menu.get()), shown);
        // The availability menu is lent to this menu for display. Deleting the outer menu must
        // leave it intact, as the helper goes on using it.
        if (presenceHelper && availability) {
            // The availability menu stays the presence helper's.
            QPointer<QMenu> sub = m_Factory->getPresenceHelper()->getAvailabilityMenu();
            menu.reset();
            QVERIFY(sub);
            return;
        }
        // The photo entries are disabled when offline, and a disabled action does not trigger.
        if (presence != Zelq::Presence::PresenceState::Available)
            return;
        QSignalSpy change(m_Handler.get(), &MenuHandler::changeAvatarTriggered);
        entry(menu.get(), QStringLiteral("Change Profile Photo"))->trigger();
        QCOMPARE(change.count(), 1);
        // This edition has no entry for clearing, so there would be nothing to trigger below.
        if (variant == QLatin1String("pluvo"))
            return;
        QSignalSpy clear(m_Handler.get(), &MenuHandler::clearAvatarTriggered);
        entry(menu.get(), QStringLiteral("Clear Profile Photo"))->trigger();
        QCOMPARE(clear.count(), 1);
    }
};

// Creates the application object that the menus, as widgets, require. The include of the moc
// output follows because the test class is defined in this source file.
QTEST_MAIN(TestMenuHandlerHistory)
#include "tst_menu_handler_history.moc"
