// The Voicemail page of a signed-in session: its two forms, the rows and their bindings to the
// simulated server's voicemail settings, the rings range, failures, visits and offline state;
// and its controls pressed and typed into on the real main window.
#include "zulk_application.h"
#include "libqml/utils/style.h"
#include <test_main.h>

#include <app_call_session.h>
#include <log_capture.h>
#include <manual_time.h>
#include <message_boxes.h>
#include <qt_warnings.h>
#include <settings_page_selector.h>
#include <shipped_account.h>
#include <sim_requests.h>
#include <sim_state_guard.h>
#include <text_items.h>
#include <visual_items.h>

#include "Utils/Settings/settings_config.h"
#include "Utils/Settings/settings_item.h"
#include "Utils/Settings/settings_model.h"
#include "Utils/Settings/settings_page.h"
#include "Utils/Settings/settings_section.h"
#include "Utils/Settings/voicemail_page_handler.h"
#include "libqml/components/main_window.h"
#include "libqml/items/space_remover_reg_exp_validator.h"

#include <Zelq/Services/VoicemailSettingsHandler.h>
#include <Zelq/Configuration/ConfigKey.h>
#include <Zelq/Sessions/SessionManagerBase.h>
#include <Zelq/Sessions/SubSession.h>

#include <QMetaEnum>
#include <QQmlComponent>
#include <QQmlContext>
#include <QQmlEngine>
#include <QQuickItem>
#include <QSignalSpy>
#include <QTest>

#include <memory>
#include <sim_part.h>

using namespace Utils::Settings;
using namespace Zelq::Configuration;
using TestSupport::ShippedAccount;
using TestSupport::simService;
using ConfigValues = QMap<int, QVariant>;
using Id = SettingsItemTextId;
using Type = SettingsItemType;

namespace {

// The sub-session that offline() takes down and brings back to grey or enable the rows.
const int kServicesSubSession = Zelq::Sessions::SubSession::Qorx;
const QString kNote =
    QStringLiteral("Voicemail can be enabled from the web portal or by contacting your service provider.");
// Expected in three places: as the root switch's description, as the title of the failure box and
// as a text on the real window.
const QString kServiceTitle = QStringLiteral("Voicemail Service");
// The root's rows, in order, as the page lists them.
const QList<int> kRootRows{Id::SendAllCallsToVoicemail,
                           Id::SendBusyCallsToVoicemail,
                           Id::SendUnansweredCallsToVoicemail,
                           Id::WhenAMessageArrives,
                           Id::NotifyOfAnyNewMessages,
                           Id::EmailACarbonCopyOfMessageTo,
                           Id::PressZeroToTransferTo,
                           Id::NumberOfRingsBeforeGreeting,
                           Id::DoNotAllowCallerToLeaveMessage};

// A session with the voicemail page offered, the server's voicemail settings changed as given
// (by their names), and the application's preferences rebuilt for it.
class VoicemailPage
{
public:
    // The order matters: the session is signed in, the settings are changed, and only then are the
    // pages built. A form whose rows depend on "Active" at build time thus sees the value the case
    // asked for.
    VoicemailPage(ZULKApplication* app, const ConfigValues& config, const QVariantMap& settings = {})
        : m_Session(app, withVoicemail(config)), m_Model(app->getSettingsModel())
    {
        if (!m_Session.session())
            return;
        for (auto it = settings.cbegin(); it != settings.cend(); ++it)
            TestSupport::simSession().setVoicemailSetting(it.key(), it.value());
        m_Model->initializePages(SettingsConfig(m_Session.session()));
        // The main window's call-settings menu fetches the settings as it is made: that answer
        // comes before the cases count their own requests.
        TestSupport::simCompletions().completeAll();
        // The handler may be missing, which the wait below accepts; otherwise it waits until the
        // first fetch is done. If that times out, the macro records the failure and leaves the
        // constructor early.
        const Zelq::Services::VoicemailSettingsHandler* core = m_Session.session()->getVoicemailSettingsHandler();
        QTRY_VERIFY(!core || core->getDone());
        // The requests made while setting up are dropped, so a case can compare its counts with 0
        // or 1 directly.
        simService()->clearRequests();
    }
    // The model belongs to the application and outlives the case, so it is moved off the voicemail
    // page first, while the session member is still alive.
    ~VoicemailPage()
    {
        if (m_Model)
            m_Model->activatePage(SettingsPageType::Invalid);
        TestSupport::deleteMessageBoxes();
    }

    Zelq::Sessions::SessionManagerBase* session() const { return m_Session.session(); }
    SettingsModel* model() const { return m_Model; }
    // Null when the model has no voicemail page; the lookups below pass that null on, so a case
    // needs to check only the item it asked for.
    SettingsPage* page() const
    {
        for (SettingsPage* page : m_Model->getPages())
            if (page->getType() == SettingsPageType::Voicemail)
                return page;
        return nullptr;
    }
    SettingsSection* section() const
    {
        if (SettingsPage* voicemail = page())
            for (SettingsSection* s : voicemail->getSections())
                if (s->getType() == SettingsSectionType::Voicemail)
                    return s;
        return nullptr;
    }
    // The section must hold exactly one top-level row. With none or with two this gives null, and
    // the cases stop at their first check.
    SettingsItem* root() const
    {
        SettingsSection* s = section();
        return s && s->getItems().size() == 1 ? s->getItems().first() : nullptr;
    }
    SettingsItem* item(int textId) const { return find(root(), textId); }
    // Hiding means activating the General page: the voicemail page is left as a user would leave
    // it, by going to another one.
    void show(bool shown)
    {
        m_Model->activatePage(shown ? SettingsPageType::Voicemail : SettingsPageType::General);
    }

    // Depth first, the start item included, null when nothing matches or the start is null. It is
    // static so that coreGone() can search a tree that is not on the page.
    static SettingsItem* find(SettingsItem* from, int textId)
    {
        if (!from)
            return nullptr;
        if (from->getTextId() == textId)
            return from;
        for (SettingsItem* child : from->getChildItems())
            if (SettingsItem* found = find(child, textId))
                return found;
        return nullptr;
    }

private:
    // Adds what a case left out and keeps what it gave: with only KNumberOfRingsMin set to 3, the
    // minimum stays 3 and the maximum becomes 10. The map is taken by value, so the caller's copy
    // is untouched.
    static ConfigValues withVoicemail(ConfigValues config)
    {
        const ConfigValues defaults{{KCallSettings, true}, {KVoicemailOffered, true}, {KVoicemailPage, ""},
                                    {KNumberOfRingsMax, 10}, {KNumberOfRingsMin, 2}};
        for (auto it = defaults.cbegin(); it != defaults.cend(); ++it)
            if (!config.contains(it.key()))
                config.insert(it.key(), it.value());
        return config;
    }

    // The server keeps what a case changes for the next session: put back after the case.
    TestSupport::AccountSectionGuard m_Kept{{QStringLiteral("voicemailSettings")}};
    // Declared after m_Kept and so destroyed before it: the session is gone by the time the
    // server's settings are put back.
    TestSupport::AppCallSession m_Session;
    // Guarded because the application owns the model; the destructor checks it before use.
    QPointer<SettingsModel> m_Model;
};

// The direct children only, in page order; the item must not be null.
QList<int> childIds(const SettingsItem* item)
{
    QList<int> ids;
    for (const SettingsItem* child : item->getChildItems())
        ids << child->getTextId();
    return ids;
}

// "type: description" of every row under the root, depth first, indented by level.
void describeTree(const SettingsItem* item, int level, QStringList& lines)
{
    // Gives the name of each row type as it is declared, so that the expected tree can be read and
    // a mismatch shows a name instead of a number.
    const QMetaEnum types = QMetaEnum::fromType<Type::Value>();
    for (const SettingsItem* child : item->getChildItems()) {
        // Two blanks for each level: a row at level 2 begins with four. The item the walk starts
        // from is not listed itself.
        lines << QString(level * 2, QLatin1Char(' ')) + QLatin1String(types.valueToKey(child->getType()))
                     + QLatin1String(": ") + child->getDescription();
        describeTree(child, level + 1, lines);
    }
}

int requestCount(const QString& what) { return TestSupport::requestsNamed(what).size(); }

// Counts fetches as well as setters, whatever their names. A result of 0 therefore shows that a
// step asked the voicemail service for nothing at all.
int voicemailRequests()
{
    int count = 0;
    for (const QVariant& request : simService()->requests()) {
        count += request.toMap().value(QStringLiteral("what")).toString().startsWith("voicemailSettings.") ? 1 : 0;
    }
    return count;
}

// What a row shows: its on state, or its text for the rows that have one.
QVariant shown(const SettingsItem* item)
{
    // The rings drop-down counts as text, so a server value of 6 is compared as "6". Radios, check
    // boxes and switches fall to the default.
    switch (item->getType()) {
    case Type::EmailInputField:
    case Type::PhoneNumberInputField:
    case Type::NumberOfRingsDropDown: return item->getValue();
    default: return item->isOn();
    }
}

// The user's change, as the row's view writes it.
void change(SettingsItem* item, const QVariant& value)
{
    // Only a bool goes to setOn; other values are written as text, the way a field or the
    // drop-down hands them over.
    if (value.type() == QVariant::Bool)
        item->setOn(value.toBool());
    else
        item->setValue(value.toString());
}

// Clicks a row's control once it is laid out and in sight.
bool clickRow(QQuickItem* control)
{
    // A null control gives false here, so callers can pass a lookup's result straight in and let
    // their own check fail.
    if (!control || !TestSupport::settledInPlace(control))
        return false;
    // Scrolling comes after the layout has settled, as a position taken earlier could be stale
    // when the click lands.
    TestSupport::scrollIntoView(control);
    bool clicked = false;
    // The click is tried until it succeeds. The flag remembers a success, so that evaluating the
    // condition once more cannot click a switch back.
    return QTest::qWaitFor([&] { return clicked || (clicked = TestSupport::clickItem(control)); });
}

// Types the text into the window's focused item, key by key.
void typeText(QWindow* window, const QString& text)
{
    // Each character goes through Latin-1, so the text has to stay within it; the addresses typed
    // here are plain ASCII.
    for (const QChar c : text)
        QTest::keyClick(window, c.toLatin1());
}

} // namespace

// The cases first check the model without a window: forms, tree, bindings, ranges, failures and
// offline state. The last ones work the same rows through the main window. Most start from a
// VoicemailPage, whose end restores the server's settings for the next case.
class TestVoicemailPage : public QObject
{
    Q_OBJECT
    // QML reads the style the application gives its windows.
    QML::Style m_Style{true};
public:
    // Not set in the class itself; each case uses it, directly or through VoicemailPage, so it
    // must be filled in before the first one runs.
    ZULKApplication* app = nullptr;

private slots:
    // VoicemailPage removes boxes as well, but demoAccountOnTheWindow() works without one, so this
    // covers that case too.
    void cleanup() { TestSupport::deleteMessageBoxes(); }

    // The last two columns hold the root's rows when the page is built and after "Active" has been
    // flipped once on the server.
    void forms_data()
    {
        QTest::addColumn<QString>("form");
        QTest::addColumn<bool>("activeAtBuild");
        QTest::addColumn<int>("rootType");
        QTest::addColumn<QList<int>>("rowsAtBuild");
        QTest::addColumn<QList<int>>("rowsAfterChange");
        // With the service off and no switch, this single row stands in for the whole list.
        const QList<int> note{Id::VoicemailServiceOff};
        QTest::newRow("switch, on, turned off") << "" << true << int(Type::SwitchWithColumn) << kRootRows << kRootRows;
        QTest::newRow("switch, off, turned on") << "" << false << int(Type::SwitchWithColumn) << kRootRows << kRootRows;
        // Only "hideswitch" selects the other form; any different text, such as "show", keeps the
        // switch.
        QTest::newRow("other text, on") << "show" << true << int(Type::SwitchWithColumn) << kRootRows << kRootRows;
        // Built with the service on, the list is expected to stay when the service goes off; the
        // note belongs to a page built while it is off.
        QTest::newRow("hideswitch, on, turned off") << "hideswitch" << true << int(Type::Column) << kRootRows
                                                    << kRootRows;
        QTest::newRow("hideswitch, off, turned on") << "hideswitch" << false << int(Type::Column) << note << kRootRows;
    }
    // The switch form keeps its rows and its switch follows the server; without the switch a
    // service off shows the note until it turns on, and again when it turns off.
    void forms()
    {
        QFETCH(QString, form);
        QFETCH(bool, activeAtBuild);
        QFETCH(int, rootType);
        QFETCH(QList<int>, rowsAtBuild);
        QFETCH(QList<int>, rowsAfterChange);
        VoicemailPage page(app, {{KVoicemailPage, form}}, {{"Active", activeAtBuild}});
        SettingsItem* root = page.root();
        QVERIFY(root);
        QCOMPARE(int(root->getType()), rootType);
        QCOMPARE(childIds(root), rowsAtBuild);
        // The root's type tells the two forms apart: only the switch form has a title and an on
        // state to compare.
        const bool withSwitch = rootType == Type::SwitchWithColumn;
        QCOMPARE(root->getDescription(), withSwitch ? kServiceTitle : QString());
        if (withSwitch)
            QCOMPARE(root->isOn(), activeAtBuild);
        if (rowsAtBuild == QList<int>{Id::VoicemailServiceOff})
            QCOMPARE(root->getChildItems().first()->getDescription(), kNote);
        // Kept to compare the items themselves later: in the switch form the same objects must
        // still be there, not equal ones built anew.
        const QList<SettingsItem*> built = root->getChildItems();

        // The flip is made on the server, not by the user, so the page has to follow it and must
        // not send anything back.
        TestSupport::simSession().setVoicemailSetting("Active", !activeAtBuild);
        QCOMPARE(childIds(root), rowsAfterChange);
        if (withSwitch) {
            QCOMPARE(root->isOn(), !activeAtBuild);
            QCOMPARE(root->getChildItems(), built);
        }
        QCOMPARE(voicemailRequests(), 0);
        // The full round for the note: built off it shows the note, turned on it shows the rows,
        // and turned off again it is back to the note.
        if (form == "hideswitch" && !activeAtBuild) {
            TestSupport::simSession().setVoicemailSetting("Active", false);
            QCOMPARE(childIds(root), QList<int>{Id::VoicemailServiceOff});
        }
    }

    // The rows under the root, in order, with their kinds and texts; only the e-mail rows
    // validate what they take, all three alike.
    void tree()
    {
        VoicemailPage page(app, {});
        SettingsItem* root = page.root();
        QVERIFY(root);
        QStringList lines;
        // Comparing the whole tree as lines checks order, nesting, type and text at once, so a row
        // added or moved anywhere shows up here.
        describeTree(root, 0, lines);
        const QStringList expected{
            "Checkbox: Send all calls to voicemail",
            "Checkbox: Send busy calls to voicemail",
            "Checkbox: Send unanswered calls to voicemail",
            "RadioButtonGroup: When a message arrives:",
            "  RadioButtonWithCheckBox: Use unified messaging",
            "    Checkbox: Use phone message waiting indicator",
            "  RadioButtonWithEditOnSeparateLine: Forward it to this email address",
            "    EmailInputField: Set email address",
            "SwitchWithColumn: Notify of any new messages",
            "  EmailInputField: Set email address",
            "SwitchWithColumn: Email a carbon copy of message to",
            "  EmailInputField: Set email address",
            "SwitchWithColumn: Press '0' to transfer to",
            "  PhoneNumberInputField: Add number",
            "NumberOfRingsDropDown: Number of rings before greeting",
            "SwitchWithColumn: Do not allow caller to leave message",
            "  RadioButtonGroup: ",
            "    RadioButton: Disconnect call after greeting",
            "    RadioButtonWithPhoneNumberEditOnSeparateLine: Forward call after greeting to",
            "      PhoneNumberInputField: Add number"};
        QCOMPARE(lines, expected);

        const QString email = page.item(Id::ForwardItToThisEmailAddressInput)->getValidatorRegExp().pattern();
        // The expression is pinned by its length only; the other two e-mail rows are then compared
        // with it character by character.
        QCOMPARE(email.size(), 444);
        QCOMPARE(page.item(Id::NotifyOfAnyNewMessagesEmailAddress)->getValidatorRegExp().pattern(), email);
        QCOMPARE(page.item(Id::EmailACarbonCopyOfMessageToEmailAddress)->getValidatorRegExp().pattern(), email);
        // This pattern takes any text, so these rows leave the check of their input to others.
        QCOMPARE(page.item(Id::PressZeroToTransferToNumber)->getValidatorRegExp().pattern(), QStringLiteral(".*"));
        QCOMPARE(page.item(Id::NumberOfRingsBeforeGreeting)->getValidatorRegExp().pattern(), QStringLiteral(".*"));
        QCOMPARE(root->getValidatorRegExp().pattern(), QStringLiteral(".*"));
    }

    // Each row gives a server value with what the row then shows, and a user value with what the
    // request must carry. The two halves are apart because some rows turn the value round or
    // change its type.
    void bindings_data()
    {
        QTest::addColumn<int>("textId");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QVariant>("serverValue");
        QTest::addColumn<QVariant>("shownAfter");
        QTest::addColumn<QVariant>("userValue");
        QTest::addColumn<QVariant>("requested");
        // The id is held as an int because the textId column is one and QTest compares the types.
        // The server's true comes first, so the user's false is a real change in every flag row.
        struct Flag { const char* row; int id; const char* name; };
        // A flag the server turns on, the user off.
        for (const Flag& f : {Flag{"service switch", Id::VoicemailService, "Active"},
                              Flag{"all calls", Id::SendAllCallsToVoicemail, "AlwaysRedirectToVoiceMail"},
                              Flag{"busy calls", Id::SendBusyCallsToVoicemail, "BusyRedirectToVoiceMail"},
                              Flag{"unanswered calls", Id::SendUnansweredCallsToVoicemail,
                                   "NoAnswerRedirectToVoiceMail"},
                              Flag{"unified messaging", Id::UseUnifiedMessaging, "UseUnifiedVoiceAndEmailMessaging"},
                              Flag{"phone lamp", Id::UsePhoneMessageWaitingIndicator, "UsePhoneMessageWaitingIndicator"},
                              Flag{"notify", Id::NotifyOfAnyNewMessages, "SendNotifyEmail"},
                              Flag{"carbon copy", Id::EmailACarbonCopyOfMessageTo, "SendCarbonCopy"},
                              Flag{"transfer on 0", Id::PressZeroToTransferTo, "UseTransferOnZero"},
                              Flag{"no message", Id::DoNotAllowCallerToLeaveMessage, "DisableMessageDeposit"},
                              Flag{"disconnect", Id::DisconnectCallAfterGreeting, "DisconnectAfterGreeting"}})
            QTest::newRow(f.row) << f.id << f.name << QVariant(true) << QVariant(true) << QVariant(false)
                                 << QVariant(false);
        // The second radio of each pair shows the opposite and writes it.
        QTest::newRow("forward to e-mail, chosen") << int(Id::ForwardItToThisEmailAddress)
                                                   << "UseUnifiedVoiceAndEmailMessaging" << QVariant(true)
                                                   << QVariant(false) << QVariant(true) << QVariant(false);
        // The way back: the server's false shows this radio on, and the user switching it off
        // writes true.
        QTest::newRow("forward to e-mail, left") << int(Id::ForwardItToThisEmailAddress)
                                                 << "UseUnifiedVoiceAndEmailMessaging" << QVariant(false)
                                                 << QVariant(true) << QVariant(false) << QVariant(true);
        QTest::newRow("forward after greeting, chosen") << int(Id::ForwardCallAfterGreetingTo) << "DisconnectAfterGreeting"
                                                        << QVariant(true) << QVariant(false) << QVariant(true)
                                                        << QVariant(false);
        // The same reversal for the other pair: false at the server means forwarding, so leaving
        // the radio writes true.
        QTest::newRow("forward after greeting, left") << int(Id::ForwardCallAfterGreetingTo) << "DisconnectAfterGreeting"
                                                      << QVariant(false) << QVariant(true) << QVariant(false)
                                                      << QVariant(true);
        // The server's text and the user's differ in each row; equal ones would leave nothing to
        // send.
        struct Text { const char* row; int id; const char* name; const char* server; const char* user; };
        for (const Text& t : {Text{"delivery address", Id::ForwardItToThisEmailAddressInput, "DeliveryEmailAddress",
                                   "box@kestrov.invalid", "First.Last@example.com"},
                              Text{"notify address", Id::NotifyOfAnyNewMessagesEmailAddress, "NotifyEmailAddress",
                                   "note@kestrov.invalid", "ops@example.com"},
                              Text{"carbon copy address", Id::EmailACarbonCopyOfMessageToEmailAddress,
                                   "CarbonCopyEmailAddress", "cc@kestrov.invalid", "archive@example.com"},
                              Text{"transfer number", Id::PressZeroToTransferToNumber, "TransferPhoneNumber",
                                   "+1 555 0170", "+1 555 0180"},
                              Text{"greeting forward number", Id::ForwardCallAfterGreetingToNumber,
                                   "GreetingOnlyForwardNumber", "+1 555 0171", "+1 555 0181"}})
            QTest::newRow(t.row) << t.id << t.name << QVariant(t.server) << QVariant(t.server) << QVariant(t.user)
                                 << QVariant(t.user);
        // The only row that changes type: the server's number 6 is shown as the text "6", and the
        // user's text "3" is sent as the number 3.
        QTest::newRow("rings") << int(Id::NumberOfRingsBeforeGreeting) << "NoAnswerNumberOfRings" << QVariant(6)
                               << QVariant("6") << QVariant("3") << QVariant(3);
    }
    // A change on the server moves the row and its echo asks nothing; the user's change is one
    // request to the row's setter, also where the field hands its text over twice, and the
    // answer leaves the row as the user set it.
    void bindings()
    {
        QFETCH(int, textId);
        QFETCH(QString, name);
        QFETCH(QVariant, serverValue);
        QFETCH(QVariant, shownAfter);
        QFETCH(QVariant, userValue);
        QFETCH(QVariant, requested);
        // Declared before the page, so even the answers to the page's own first fetch wait; the
        // page's constructor completes them itself.
        TestSupport::ManualTime time;
        VoicemailPage page(app, {});
        SettingsItem* item = page.item(textId);
        QVERIFY(item);

        // The row moves at once, without completeAll(), and an echo would be seen either as a
        // request or as a pending completion.
        TestSupport::simSession().setVoicemailSetting(name, serverValue);
        QCOMPARE(shown(item), shownAfter);
        QCOMPARE(voicemailRequests(), 0);
        QCOMPARE(TestSupport::simCompletions().pendingCompletions(), 0);

        // The setter's name is "set" plus the setting's name, and the request carries the value
        // under that same name: "Active" goes out in voicemailSettings.setActive.
        change(item, userValue);
        const QList<QVariantMap> sets = TestSupport::requestsNamed("voicemailSettings.set" + name);
        QCOMPARE(sets.size(), 1);
        QCOMPARE(sets.first().value(name), requested);
        // The total is checked beside the setter's own count, so that a change which also wrote
        // another setting would fail here.
        QCOMPARE(voicemailRequests(), 1);
        TestSupport::simCompletions().completeAll();
        // Compared as text, since the value shown may be a bool or a string; a flag switched off
        // reads "false" on both sides.
        QCOMPARE(shown(item).toString(), userValue.toString());
        // The answer changes the setting in the session, and the row hearing of it must not send a
        // second request.
        QCOMPARE(voicemailRequests(), 1);
        QCOMPARE(TestSupport::simCompletions().pendingCompletions(), 0);
    }

    // A radio chosen switches its partner off, whichever side the server then reports.
    void radioPairsStayExclusive()
    {
        VoicemailPage page(app, {});
        SettingsItem* unified = page.item(Id::UseUnifiedMessaging);
        SettingsItem* forward = page.item(Id::ForwardItToThisEmailAddress);
        SettingsItem* disconnect = page.item(Id::DisconnectCallAfterGreeting);
        SettingsItem* forwardAfter = page.item(Id::ForwardCallAfterGreetingTo);
        QVERIFY(unified && forward && disconnect && forwardAfter);
        // Three values make each setting go both from off to on and from on to off, so either
        // radio is seen taking over from the other.
        for (bool on : {false, true, false}) {
            TestSupport::simSession().setVoicemailSetting("UseUnifiedVoiceAndEmailMessaging", on);
            TestSupport::simSession().setVoicemailSetting("DisconnectAfterGreeting", on);
            QCOMPARE(unified->isOn(), on);
            QCOMPARE(forward->isOn(), !on);
            QCOMPARE(disconnect->isOn(), on);
            QCOMPARE(forwardAfter->isOn(), !on);
        }
        QCOMPARE(voicemailRequests(), 0);
    }

    void ringsRange_data()
    {
        QTest::addColumn<QVariant>("minimum");
        QTest::addColumn<QVariant>("maximum");
        QTest::addColumn<QStringList>("choices");
        QTest::addColumn<int>("current");
        // Leaving out 1 moves the later choices up: the server's 4 is the fourth entry of 0, 2, 3,
        // 4, 5 and so has index 3.
        QTest::newRow("0..5") << QVariant(0) << QVariant(5) << QStringList{"0", "2", "3", "4", "5"} << 3;
        // A range that starts above 1 has no gap: 4 is the second of 3, 4, 5, 6, index 1.
        QTest::newRow("3..6") << QVariant(3) << QVariant(6) << QStringList{"3", "4", "5", "6"} << 1;
        // Limits that are no numbers leave 0 as the single choice. The server's 4 is not among the
        // choices, so nothing is selected.
        QTest::newRow("not numbers") << QVariant("few") << QVariant("many") << QStringList{"0"} << -1;
        // A minimum above the maximum gives an empty list and no selection.
        QTest::newRow("empty range") << QVariant(5) << QVariant(2) << QStringList() << -1;
    }
    // The drop-down offers the configured range without 1 and shows the server's count.
    void ringsRange()
    {
        QFETCH(QVariant, minimum);
        QFETCH(QVariant, maximum);
        QFETCH(QStringList, choices);
        QFETCH(int, current);
        VoicemailPage page(app, {{KNumberOfRingsMin, minimum}, {KNumberOfRingsMax, maximum}},
                           {{"NoAnswerNumberOfRings", 4}});
        SettingsItem* rings = page.item(Id::NumberOfRingsBeforeGreeting);
        QVERIFY(rings);
        // The row keeps the server's count even where the list does not offer it; only the view's
        // index then says that nothing is chosen.
        QCOMPARE(rings->getValue(), QStringLiteral("4"));
        // Created before the engine, so that warnings from loading and from destroying the view
        // are both collected.
        TestSupport::QtWarningCollector warnings;
        QQmlEngine engine;
        engine.addImportPath(QStringLiteral("qrc:/modules"));
        // The names below are set on the context before the component is created from it, because
        // bindings that find a name undefined would warn and fail the last check. The context also
        // has to outlive the view.
        QQmlContext context(engine.rootContext());
        context.setContextProperty(QStringLiteral("newZulkStyle"), QML::Style::instance());
        context.setContextProperty(QStringLiteral("brandedImgs"), QVariant::fromValue<QObject*>(nullptr));
        // The settings container tells its rows which colour set they stand on.
        context.setContextProperty(QStringLiteral("_inContentBackground"), true);
        context.setContextProperty(QStringLiteral("modelData"), QVariant::fromValue<QObject*>(rings));
        QQmlComponent component(
            &engine, QUrl(QStringLiteral("qrc:/modules/Quorvane/Controls/Settings/SettingsMiniComboBox.qml")));
        std::unique_ptr<QObject> view(component.create(&context));
        QVERIFY2(view, qPrintable(component.errorString()));
        auto* combo = view->findChild<QQuickItem*>(QStringLiteral("control"));
        QVERIFY(combo);
        QStringList listed;
        // The choices are turned into text before comparing, so it does not matter whether the
        // view lists numbers or strings.
        for (const QVariant& choice : combo->property("model").toList())
            listed << choice.toString();
        QCOMPARE(listed, choices);
        QCOMPARE(combo->property("currentIndex").toInt(), current);
        // The view is destroyed before the warnings are read, so that those from its destruction
        // are still counted.
        view.reset();
        QVERIFY2(warnings.lines().isEmpty(), qPrintable(warnings.lines().join(QLatin1Char('\n'))));
    }

    // "4.5" must not be cut to 4, nor "0x5" read as 5: only a plain decimal number may pass.
    void ringsConversion_data()
    {
        QTest::addColumn<QString>("text");
        QTest::newRow("letters") << "abc";
        QTest::newRow("empty") << "";
        QTest::newRow("decimal point") << "4.5";
        QTest::newRow("hexadecimal") << "0x5";
    }
    // A count that is no decimal number is logged and sends nothing.
    void ringsConversion()
    {
        QFETCH(QString, text);
        VoicemailPage page(app, {});
        SettingsItem* rings = page.item(Id::NumberOfRingsBeforeGreeting);
        QVERIFY(rings);
        // The handler is also called directly, because its return value cannot be seen through the
        // row.
        PageContentProvider* handler = page.page()->getContentProvider();
        QVERIFY(handler);
        // The row shows the server's count, so that any other text is a change.
        TestSupport::simSession().setVoicemailSetting("NoAnswerNumberOfRings", 4);
        QCOMPARE(rings->getValue(), QStringLiteral("4"));
        // Capturing starts only now, so the lines written while the page was built are not in the
        // count.
        TestSupport::LogCapture log;
        QVERIFY(!handler->setText(rings, text));
        rings->setValue(text);
        const QString line = QStringLiteral("not able to convert %1 to integer").arg(text);
        // Two lines are expected, one from the direct call and one from the row's setValue, which
        // has to reach the same conversion. For the empty text the message simply has nothing
        // between its two blanks.
        QCOMPARE(log.texts(4).filter(line).size(), 2);
        QCOMPARE(voicemailRequests(), 0);
        // The refused text must not stay in the row, which would then show a count the server does
        // not hold.
        QCOMPARE(rings->getValue(), QStringLiteral("4"));
    }

    // The kept column is what the input must read after validation. It differs from the typed text
    // only in the last row, where the blanks go; a refused address is left as typed.
    void emailExpression_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("kept");
        QTest::addColumn<bool>("accepted");
        QTest::newRow("capitals") << "First.Last@example.com" << "First.Last@example.com" << true;
        QTest::newRow("all capitals") << "FIRST.LAST@EXAMPLE.COM" << "FIRST.LAST@EXAMPLE.COM" << true;
        QTest::newRow("sub-domains") << "a.b.c@mail.example.org" << "a.b.c@mail.example.org" << true;
        QTest::newRow("ends at the at sign") << "name@" << "name@" << false;
        QTest::newRow("one-label domain") << "name@example" << "name@example" << false;
        QTest::newRow("no local part") << "@example.com" << "@example.com" << false;
        QTest::newRow("two dots") << "first..last@example.com" << "first..last@example.com" << false;
        QTest::newRow("blanks removed") << " first last@example.com " << "firstlast@example.com" << true;
    }
    // What the e-mail fields' validator takes once the blanks are gone.
    void emailExpression()
    {
        QFETCH(QString, typed);
        QFETCH(QString, kept);
        QFETCH(bool, accepted);
        VoicemailPage page(app, {});
        SettingsItem* field = page.item(Id::NotifyOfAnyNewMessagesEmailAddress);
        QVERIFY(field);
        // The validator is the application's own, set up with the row's expression, so both the
        // blanks and the pattern are tested as a pair.
        QML::SpaceRemoverRegExpValidator validator;
        validator.setRegExp(field->getValidatorRegExp());
        // validate() changes its argument, so it works on a copy and the typed text stays as it
        // was.
        QString input = typed;
        int position = input.size();
        // Only Acceptable counts as taken. An address that could still be completed, such as
        // "name@", is therefore expected as not accepted.
        QCOMPARE(validator.validate(input, position) == QValidator::Acceptable, accepted);
        QCOMPARE(input, kept);
    }

    // Three kinds with the page shown and with another one shown. Kind 0 sets up no failure and
    // serves as the successful case.
    void errors_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<bool>("pageShown");
        QTest::addColumn<QString>("errorText");
        for (bool pageShown : {false, true}) {
            const QByteArray where = pageShown ? ", page shown" : ", other page shown";
            QTest::newRow("kind 7" + where) << 7 << pageShown << "Busy\nError Code: 500";
            // The same code and text are handed in as for kind 7, but this kind replaces both with
            // its own wording.
            QTest::newRow("kind 2" + where) << 2 << pageShown << "Authentication failed";
            QTest::newRow("kind 0" + where) << 0 << pageShown << "";
        }
    }
    // A failure shows under the switch, and in a box titled with the switch while another page
    // is shown; the switch goes back to what the server holds.
    void errors()
    {
        QFETCH(int, kind);
        QFETCH(bool, pageShown);
        QFETCH(QString, errorText);
        TestSupport::ManualTime time;
        VoicemailPage page(app, {});
        page.show(pageShown);
        // The fetch that showing the page may start is finished first, so the waiting state
        // checked below belongs to the switch alone.
        TestSupport::simCompletions().completeAll();
        SettingsItem* root = page.root();
        QVERIFY(root && root->isOn());
        // The failure is set up before the switch is moved, since moving it sends the request at
        // once.
        if (kind != 0)
            TestSupport::simCompletions().failNext("voicemailSettings", "setActive", kind, 500, "Busy");
        root->setOn(false);
        // The switch is busy while its request is unanswered and free again after the answer, also
        // when that is a failure.
        QVERIFY(root->isWaiting());
        TestSupport::simCompletions().completeAll();
        QVERIFY(!root->isWaiting());
        QCOMPARE(root->getErrorText(), errorText);
        // A refusal puts the switch back to on, the state the server still holds; only kind 0
        // leaves it off.
        QCOMPARE(root->isOn(), kind == 0 ? false : true);
        const QList<Dialogs::MessageWindow*> boxes = TestSupport::messageBoxes();
        // The box is for a user who is looking elsewhere. On the shown page the text under the
        // switch is enough, so only two of the six rows expect one.
        const bool boxed = kind != 0 && !pageShown;
        QCOMPARE(boxes.size(), boxed ? 1 : 0);
        if (boxed) {
            QCOMPARE(boxes.first()->windowTitle(), kServiceTitle);
            QCOMPARE(boxes.first()->text(), errorText);
        }
        // A request that succeeds clears the text.
        root->setOn(!root->isOn());
        TestSupport::simCompletions().completeAll();
        QCOMPARE(root->getErrorText(), QString());
    }

    // Every showing of the page asks the server again; leaving it asks nothing.
    void visitsFetch()
    {
        // Answers are held back so that each count is taken right after the visit that caused it.
        TestSupport::ManualTime time;
        VoicemailPage page(app, {});
        page.show(true);
        QCOMPARE(requestCount("voicemailSettings.fetchSettings"), 1);
        TestSupport::simCompletions().completeAll();
        page.show(false);
        QCOMPARE(requestCount("voicemailSettings.fetchSettings"), 1);
        page.show(true);
        QCOMPARE(requestCount("voicemailSettings.fetchSettings"), 2);
        TestSupport::simCompletions().completeAll();
        // The total equals the two fetches, so neither showing nor leaving the page wrote a
        // setting.
        QCOMPARE(voicemailRequests(), 2);
    }

    // Five situations for each of the two forms, ten rows in all.
    void offline_data()
    {
        QTest::addColumn<QString>("form");
        QTest::addColumn<bool>("builtOffline");
        QTest::addColumn<int>("state");
        QTest::addColumn<bool>("reconnecting");
        QTest::addColumn<bool>("enabled");
        // Ints, because the state column is declared as int and QTest checks the type of the
        // values.
        const int connected = Zelq::Sessions::SubSession::Connected;
        const int down = Zelq::Sessions::SubSession::None;
        for (const char* form : {"", "hideswitch"}) {
            const QByteArray prefix = QByteArray(form).isEmpty() ? "switch, " : "hideswitch, ";
            QTest::newRow(prefix + "online") << form << false << connected << false << true;
            QTest::newRow(prefix + "built offline") << form << true << down << false << false;
            QTest::newRow(prefix + "going offline") << form << false << down << false << false;
            // Here the sub-session itself counts as connected and the rows must still be greyed:
            // the reconnecting state is enough on its own.
            QTest::newRow(prefix + "reconnecting") << form << false << connected << true << false;
            QTest::newRow(prefix + "built offline, back") << form << true << connected << false << true;
        }
    }
    // The whole tree follows the services sub-session, from the start; a visit while it is
    // down asks nothing.
    void offline()
    {
        QFETCH(QString, form);
        QFETCH(bool, builtOffline);
        QFETCH(int, state);
        QFETCH(bool, reconnecting);
        QFETCH(bool, enabled);
        TestSupport::ManualTime time;
        VoicemailPage page(app, {{KVoicemailPage, form}});
        // Building again while the sub-session is down checks the starting state. The later change
        // to connected, in "built offline, back", then has to enable rows that were never enabled
        // before.
        if (builtOffline) {
            TestSupport::simSession().setSubSessionState(kServicesSubSession, Zelq::Sessions::SubSession::None);
            page.model()->initializePages(SettingsConfig(page.session()));
            QVERIFY(page.root());
            QVERIFY(!page.root()->isEnabled());
        }
        TestSupport::simSession().setSubSessionState(kServicesSubSession, state);
        // Holds the reconnecting state until the end of the case. It is declared after the page
        // and so ends before the page is taken down.
        const TestSupport::SimReconnectingGuard reconnection(reconnecting);
        QVERIFY(page.root());
        QCOMPARE(page.root()->isEnabled(), enabled);
        // Offline greys the rows but does not remove them.
        QVERIFY(page.item(Id::SendAllCallsToVoicemail));

        // Building the pages may have asked the server, so the record is emptied and only the
        // visit below is counted.
        simService()->clearRequests();
        page.show(true);
        QCOMPARE(requestCount("voicemailSettings.fetchSettings"), enabled ? 1 : 0);
        TestSupport::simCompletions().completeAll();
    }

    // Without the session's voicemail settings the rows read empty and write nothing.
    void coreGone()
    {
        VoicemailPage page(app, {});
        // A handler and a section made by hand, so that the case, not the session's own pages,
        // decides how long the rows live. The handler is declared first and outlives the section
        // that uses it.
        VoicemailPageHandler handler(nullptr);
        SettingsSection section(SettingsSectionType::Voicemail);
        section.populate(&handler, SettingsConfig(page.session()));
        QCOMPARE(section.getItems().size(), 1);
        SettingsItem* root = section.getItems().first();
        SettingsItem* address = VoicemailPage::find(root, Id::ForwardItToThisEmailAddressInput);
        SettingsItem* rings = VoicemailPage::find(root, Id::NumberOfRingsBeforeGreeting);
        QVERIFY(address && rings);
        // Read once while the session is there, which shows that the empty values below come from
        // its end and not from rows that were empty all along.
        QCOMPARE(address->getValue(), QStringLiteral("alice@kestrov.invalid"));

        TestSupport::simSession().closeSession();
        // Objects released with deleteLater() are destroyed only when their event is handled;
        // sending those events now makes sure the session's settings are gone before the rows are
        // read.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCOMPARE(address->getValue(), QString());
        QCOMPARE(rings->getValue(), QString());
        QVERIFY(!handler.setText(address, QStringLiteral("x@example.com")));
        QVERIFY(!handler.setText(rings, QStringLiteral("3")));
        // The switch is tried through its row and then by calling the handler, and neither way may
        // reach the server.
        root->setOn(!root->isOn());
        handler.setActive(true);
        QCOMPARE(voicemailRequests(), 0);
    }

    // A section of another kind, or no session, gets nothing.
    void populateGuards()
    {
        VoicemailPage page(app, {});
        TestSupport::LogCapture log;
        // One handler serves both calls: the first fails on the kind of section, the second on the
        // missing session.
        VoicemailPageHandler handler(nullptr);
        SettingsSection other(SettingsSectionType::IncomingCalls);
        other.populate(&handler, SettingsConfig(page.session()));
        SettingsSection noSession(SettingsSectionType::Voicemail);
        noSession.populate(&handler, SettingsConfig());
        QVERIFY(other.isEmpty());
        QVERIFY(noSession.isEmpty());
        const QString guard = QStringLiteral(
            "session && section->getType() == SettingsSectionType::Voicemail failed. Returning from failed assertion");
        // Both refusals log the same condition, once each, so two lines show that neither call
        // slipped through.
        QCOMPARE(log.texts(4).filter(guard).size(), 2);
    }

    // The demo account on the real window: the page shows the service on with 4 rings; the
    // switch is busy until the server answers and stays off when the page is shown again.
    void demoAccountOnTheWindow()
    {
        // This case signs in by itself and uses no VoicemailPage, so the page is the one the
        // application builds for a shipped account.
        ShippedAccount account;
        simService()->signIn(QStringLiteral("alice@kestrov.invalid"), QStringLiteral("secret"));
        QTRY_VERIFY(app->getCurrentSession() && app->mainWindow());
        QML::MainWindow* main = app->mainWindow();
        QQuickItem* root = TestSupport::showSettingsPage(main, SettingsPageType::Voicemail);
        QVERIFY(root);
        QQuickItem* serviceSwitch = nullptr;
        // The control is looked up on each try until the view has made it. The assignment inside
        // the macro keeps the last result for the lines after it.
        QTRY_VERIFY((serviceSwitch = TestSupport::settingsRowControl(root, Id::VoicemailService)) != nullptr);
        QTRY_VERIFY(serviceSwitch->property("checked").toBool());
        QVERIFY(TestSupport::findItemByText(root, kServiceTitle));
        QQuickItem* rings = nullptr;
        QTRY_VERIFY((rings = TestSupport::settingsRowControl(root, Id::NumberOfRingsBeforeGreeting)) != nullptr);
        QTRY_COMPARE(rings->property("currentText").toString(), QStringLiteral("4"));
        QVERIFY(TestSupport::findItemByText(root, "Number of rings before greeting"));

        // The row's item is taken from the view, so the state watched below is that of the very
        // row that is clicked.
        auto* service =
            qobject_cast<SettingsItem*>(serviceSwitch->parentItem()->property("settingsItem").value<QObject*>());
        QVERIFY(service);
        // The first visit's fetch has to be over before the record is cleared, or it would be
        // mistaken for the one expected on the second visit.
        QTRY_VERIFY(!service->isWaiting());
        simService()->clearRequests();
        // The switch may be busy for less time than a polling check needs, so the changes are
        // recorded and the first one must be to waiting.
        QSignalSpy waiting(service, &SettingsItem::waitingChanged);
        QVERIFY(clickRow(serviceSwitch));
        QTRY_COMPARE(requestCount("voicemailSettings.setActive"), 1);
        QCOMPARE(TestSupport::requestsNamed("voicemailSettings.setActive").first().value("Active"), QVariant(false));
        QVERIFY(!waiting.isEmpty());
        QCOMPARE(waiting.first().first().toBool(), true);
        QTRY_VERIFY(!service->isWaiting());
        QVERIFY(!serviceSwitch->property("checked").toBool());

        QVERIFY(TestSupport::choosePageInSettingsView(root, SettingsPageType::General));
        // The list closes on the choice; the next choice opens it again.
        QTRY_VERIFY(!TestSupport::findVisualItem(root, QStringLiteral("pageSelector"))->property("expanded").toBool());
        QVERIFY(TestSupport::choosePageInSettingsView(root, SettingsPageType::Voicemail));
        // One fetch since the record was cleared, which is the second visit's; going to General
        // added none.
        QTRY_COMPARE(requestCount("voicemailSettings.fetchSettings"), 1);
        QTRY_VERIFY(!service->isWaiting());
        // The control is looked up again because the view may have made its rows anew, and it must
        // be in sight before its state is read.
        QTRY_VERIFY((serviceSwitch = TestSupport::settingsRowControl(root, Id::VoicemailService)) != nullptr
                    && serviceSwitch->isVisible());
        QVERIFY(!serviceSwitch->property("checked").toBool());
        // The window is shared by the cases, so it goes back to the contact list for the next one.
        main->showContactList();
    }

    // The radios, the rings drop-down and an e-mail field on the real window, each reaching the
    // server as the user works them.
    void controlsOnTheWindow()
    {
        // The range starts at 0, so the list has the gap after 0 that the drop-down must show.
        VoicemailPage page(app, {{KNumberOfRingsMin, 0}, {KNumberOfRingsMax, 5}});
        QML::MainWindow* main = app->mainWindow();
        QVERIFY(main);
        QQuickItem* root = TestSupport::showSettingsPage(main, SettingsPageType::Voicemail);
        QVERIFY(root);
        QQuickItem* forward = nullptr;
        QQuickItem* unified = nullptr;
        QTRY_VERIFY((forward = TestSupport::findVisualItem(root, "settingsItem_93")) != nullptr);
        QTRY_VERIFY((unified = TestSupport::findVisualItem(root, "settingsItem_91")) != nullptr);
        QTRY_VERIFY(unified->property("checked").toBool());
        // Whatever the visit asked for is answered first; only then is the record cleared and the
        // counting started.
        QTRY_VERIFY(!page.root()->isWaiting());
        simService()->clearRequests();

        QVERIFY(clickRow(forward));
        QTRY_COMPARE(requestCount("voicemailSettings.setUseUnifiedVoiceAndEmailMessaging"), 1);
        // Choosing the e-mail radio writes false to the unified messaging setting, as the pair
        // shares this one value.
        QCOMPARE(TestSupport::requestsNamed("voicemailSettings.setUseUnifiedVoiceAndEmailMessaging")
                     .first()
                     .value("UseUnifiedVoiceAndEmailMessaging"),
                 QVariant(false));
        QTRY_VERIFY(!page.root()->isWaiting());
        QVERIFY(forward->property("checked").toBool());
        QVERIFY(!unified->property("checked").toBool());
        // The change now comes from the server: the radios swap back, and the total below stays at
        // the one request the click made.
        TestSupport::simSession().setVoicemailSetting("UseUnifiedVoiceAndEmailMessaging", true);
        QTRY_VERIFY(unified->property("checked").toBool());
        QVERIFY(!forward->property("checked").toBool());
        QCOMPARE(voicemailRequests(), 1);

        // The rings drop-down lists 0, 2 ... 5; choosing 5 sends it.
        QQuickItem* rings = TestSupport::settingsRowControl(root, Id::NumberOfRingsBeforeGreeting);
        QVERIFY(rings);
        QVERIFY(clickRow(rings));
        QQuickItem* five = nullptr;
        // The choice is searched from the window's content item rather than the settings view,
        // since the open list need not lie inside that view.
        QTRY_VERIFY((five = TestSupport::findItemByText(main->contentItem(), "5", "current")) != nullptr);
        // QTRY_VERIFY evaluates its condition again after it has come true. The flag keeps that
        // second look from clicking once more, when the list may already be closed.
        bool clicked = false;
        QTRY_VERIFY(clicked || (clicked = TestSupport::clickItem(five)));
        QTRY_COMPARE(requestCount("voicemailSettings.setNoAnswerNumberOfRings"), 1);
        QCOMPARE(TestSupport::requestsNamed("voicemailSettings.setNoAnswerNumberOfRings").first().value(
                     "NoAnswerNumberOfRings"),
                 QVariant(5));
        QTRY_VERIFY(!page.root()->isWaiting());
        QTRY_COMPARE(rings->property("currentText").toString(), QStringLiteral("5"));

        // An address typed with blanks arrives without them; one cut off at its at sign is not taken.
        QQuickItem* notify = TestSupport::settingsRowControl(root, Id::NotifyOfAnyNewMessages);
        QVERIFY(notify);
        // The address field is used only after its switch has been turned on, which is a request
        // of its own and is waited out before typing.
        QVERIFY(clickRow(notify));
        QTRY_COMPARE(requestCount("voicemailSettings.setSendNotifyEmail"), 1);
        QTRY_VERIFY(!page.root()->isWaiting());
        QQuickItem* field = nullptr;
        QTRY_VERIFY((field = TestSupport::findVisualItem(root, "settingsItem_96")) != nullptr && field->isVisible());
        // Key events go to the focused item of an active window, so the window is activated before
        // the field is clicked.
        main->requestActivate();
        QVERIFY(QTest::qWaitForWindowActive(main));
        QVERIFY(clickRow(field));
        QTRY_VERIFY(field->hasActiveFocus());
        typeText(main, QStringLiteral("name@"));
        // Return ends the editing. With "name@" the validator does not accept the text, so it
        // stays in the field and no request goes out.
        QTest::keyClick(main, Qt::Key_Return);
        QCOMPARE(field->property("text").toString(), QStringLiteral("name@"));
        QCOMPARE(requestCount("voicemailSettings.setNotifyEmailAddress"), 0);
        // Selects the rejected text, so that the next address replaces it instead of being added
        // to it.
        QTest::keyClick(main, Qt::Key_A, Qt::ControlModifier);
        typeText(main, QStringLiteral("First. Last@example.COM"));
        QTest::keyClick(main, Qt::Key_Return);
        QTRY_COMPARE(requestCount("voicemailSettings.setNotifyEmailAddress"), 1);
        QCOMPARE(TestSupport::requestsNamed("voicemailSettings.setNotifyEmailAddress").first().value(
                     "NotifyEmailAddress"),
                 QVariant("First.Last@example.COM"));
        QTRY_VERIFY(!page.root()->isWaiting());
        main->showContactList();
    }

    // A refused switch shows the server's reason under it on the real window.
    void refusalUnderTheSwitch()
    {
        // The service starts off, so the click asks for it to be turned on, and the refusal has to
        // put the switch back to off.
        VoicemailPage page(app, {}, {{"Active", false}});
        QML::MainWindow* main = app->mainWindow();
        QVERIFY(main);
        QQuickItem* root = TestSupport::showSettingsPage(main, SettingsPageType::Voicemail);
        QVERIFY(root);
        QQuickItem* serviceSwitch = nullptr;
        QTRY_VERIFY((serviceSwitch = TestSupport::settingsRowControl(root, Id::VoicemailService)) != nullptr);
        // The visit's own answers come first, so that the waiting state below can only mean the
        // click's request.
        QTRY_VERIFY(!page.root()->isWaiting());
        TestSupport::simCompletions().failNext("voicemailSettings", "setActive", 7, 500, "Service unavailable");
        QVERIFY(clickRow(serviceSwitch));
        QTRY_COMPARE(requestCount("voicemailSettings.setActive"), 1);
        QTRY_VERIFY(!page.root()->isWaiting());
        QTRY_VERIFY(!serviceSwitch->property("checked").toBool());
        // The text joins the server's reason and the code on a second line, as kind 7 is shown in
        // errors().
        QTRY_VERIFY(TestSupport::findItemByText(root, "Service unavailable\nError Code: 500"));
        // The voicemail page is the one shown, so the reason appears in place and no box opens.
        QCOMPARE(TestSupport::messageBoxes().size(), 0);
        main->showContactList();
    }

    // Without the switch, the real window shows the note until the service turns on.
    void noteOnTheWindow()
    {
        VoicemailPage page(app, {{KVoicemailPage, "hideswitch"}}, {{"Active", false}});
        QML::MainWindow* main = app->mainWindow();
        QVERIFY(main);
        QQuickItem* root = TestSupport::showSettingsPage(main, SettingsPageType::Voicemail);
        QVERIFY(root);
        QTRY_VERIFY(TestSupport::findItemByText(root, kNote));
        // Neither the switch nor the first row may be on the window while the note is there.
        QVERIFY(!TestSupport::settingsRowControl(root, Id::VoicemailService));
        QVERIFY(!TestSupport::findItemByText(root, "Send all calls to voicemail"));
        // The window follows a change that only the server makes: the rows come and the note goes
        // without the page being opened again.
        TestSupport::simSession().setVoicemailSetting("Active", true);
        QTRY_VERIFY(TestSupport::findItemByText(root, "Send all calls to voicemail"));
        QTRY_VERIFY(!TestSupport::findItemByText(root, kNote));
        main->showContactList();
    }
};

KC_OFFSCREEN_TEST_MAIN(TestVoicemailPage, ZULKApplication, Initialized)
#include "tst_voicemail_page.moc"
