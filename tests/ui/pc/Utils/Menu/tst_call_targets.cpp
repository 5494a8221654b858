// Transfer and conference targets of a conversation's call: the lists the call menus and
// popups build, and the section of the "Transfer To" and "Conference With" menus.
#include "Utils/Menu/communications_window_menu_actions.h"
#include "Utils/Menu/menu_item.h"
#include "Utils/Menu/menu_model.h"
#include "Utils/Menu/transfer_conference_handler.h"
#include "Utils/aggregation_enabler.h"
#include "Utils/communication_session_ui_data.h"
#include "Utils/communications_window_manager.h"

#include <bound_window_manager.h>
#include <log_capture.h>
#include <main_window_fixture.h>
#include <sim_calls.h>
#include <sim_requests.h>

#include <Zelq/Actions/Action.h>
#include <Zelq/Configuration/ConfigKey.h>
#include <Zelq/Controllers/CommsSessionController.h>
#include <Zelq/Controllers/CommunicationAction.h>
#include <Zelq/Controllers/CommunicationSession.h>
#include <Zelq/MediaEngine/CallBasePtr.h>

#include <QAbstractItemModelTester>
#include <QAction>
#include <QMenu>
#include <QPointer>
#include <QSignalSpy>
#include <QTest>

#include <memory>
#include <sim_part.h>

using TestSupport::requestsNamed;
using TestSupport::simService;
using Utils::Actions::CommunicationsWindowMenuActions;
using Utils::Menu::MenuItem;
using Utils::Menu::MenuModel;
using Zelq::Controllers::CommunicationSession;
using Zelq::MediaEngine::CallBasePtr;
using Type = CommunicationsWindowMenuActions::ActionType;

namespace {

// The seed's contacts (platform/zelq/tests/seeds/desktop.json); Elsa and Sven are its
// executives, in that order.
const QString kHugo = QStringLiteral("hugo.harrowby@kestrov.invalid");
const QString kElsa = QStringLiteral("elsa.nettlecombe@kestrov.invalid");
const QString kInes = QStringLiteral("ines.lindqvale@kestrov.invalid");
const QString kSven = QStringLiteral("sven.jorvane@kestrov.invalid");
const QString kRoom = QStringLiteral("team@rooms.kestrov.invalid");
const QString kElsaName = QStringLiteral("Elsa Nettlecombe");
const QString kInesName = QStringLiteral("Ines Lindqvale");
const QString kSvenName = QStringLiteral("Sven Jorvane");
// A separator has no text to compare, so expected lists write it as this marker. It works because
// no entry in these tests carries "--" as its own text.
const QString kSeparator = QStringLiteral("--");

// Every switch the conversation's transfer and conference actions need.
QMap<int, QVariant> configuration(bool transfer = true, bool conferenceCallsTogether = true)
{
    using namespace Zelq::Configuration;
    // The two parameters are the switches that callSubMenus turns off row by row. The others stay
    // on, so an entry missing there is due to the switch under test.
    return {{KTransferToMenu, transfer},          {KAudioCallsEnabled, true}, {KDefaultCallTypeChoice, true},
            {KRoomsUseYrv, conferenceCallsTogether}, {KChatEnabled, true},   {KOtherDeviceCalls, true}};
}

// Gives an action the form used by the expected lists. It is shared by flat lists and sub-menus,
// so both can be compared in the same way.
QString label(QAction* action)
{
    return action->isSeparator() ? kSeparator : action->text();
}

QStringList labels(const QList<QAction*>& actions)
{
    QStringList out;
    for (QAction* action : actions)
        out << label(action);
    return out;
}

// The core action ids the targets carry.
QList<int> ids(const QList<QAction*>& actions)
{
    QList<int> out;
    // An action that is not a CommunicationAction, such as a separator or a plain QAction, is
    // skipped. The result can therefore be shorter than labels() for the same list, so compare
    // both when every entry should be a target.
    for (QAction* action : actions)
        if (auto* target = qobject_cast<Zelq::Controllers::CommunicationAction*>(action))
            out << int(target->getId());
    return out;
}

// The conversations of Hugo (the own one), Elsa and Ines with connected calls.
struct ThreeCalls
{
    explicit ThreeCalls(const QMap<int, QVariant>& config = configuration()) : bound(config)
    {
        const QVariantMap withCall{{QStringLiteral("call"), int(CallBasePtr::Audio)}};
        // The order of creation matters: the expected lists name Elsa before Ines because her
        // conversation is made first. A conversation made later by a test, such as the group room,
        // comes after them.
        own = TestSupport::simulatedConversation(bound.signedIn.session(), kHugo, withCall, CallBasePtr::Connected);
        elsa = TestSupport::simulatedConversation(bound.signedIn.session(), kElsa, withCall, CallBasePtr::Connected);
        ines = TestSupport::simulatedConversation(bound.signedIn.session(), kInes, withCall, CallBasePtr::Connected);
    }
    // The constructor cannot stop a test, because a failed QVERIFY in it would merely leave the
    // constructor. Tests check ready() first instead: a QPointer is null if its conversation was
    // not made or is gone, and actions() dereferences the state object without a check.
    bool ready() const { return own && elsa && ines && bound.manager.getUiData(own); }
    CommunicationsWindowMenuActions* actions() const { return bound.manager.getUiData(own)->getMenuActions(); }
    // A transfer (4) or conference (6) sub-menu's entries, as "name" or "--".
    QStringList subMenu(const QList<QAction*>& made, Type type) const
    {
        // Finds the entry by pointer, so it must be the very action that getAction() returns. An
        // entry that is absent and an entry without a menu both give an empty list; callSubMenus
        // compares the entries themselves first, which tells the two apart.
        for (QAction* action : made)
            if (action == actions()->getAction(type))
                return action->menu() ? labels(action->menu()->actions()) : QStringList();
        return {};
    }

    // Declared first because the constructor takes the session for the conversations from it, and
    // destroyed last for the same reason.
    TestSupport::BoundWindowManager bound;
    // QPointers, because tests end conversations while this object lives, as
    // sectionWithoutItsConversation does with the own one. The pointer then reads null instead of
    // dangling.
    QPointer<CommunicationSession> own;
    QPointer<CommunicationSession> elsa;
    QPointer<CommunicationSession> ines;
};

QVariantMap lastRequest(const QString& name)
{
    // With no request made, the empty map gives default values, so a comparison fails with a
    // readable message. Calling last() on an empty list would not be allowed.
    const QList<QVariantMap> made = requestsNamed(name);
    return made.isEmpty() ? QVariantMap() : made.last();
}

// A menu of the given number of separators with the targets section of one conversation.
struct TargetsMenu
{
    // The separators go in before the handler is made, because it places its items relative to
    // them. Tests declare the ThreeCalls before this object, so the menu is destroyed before the
    // manager, controller and conversation its handler was given.
    TargetsMenu(int separators, bool transfer, ThreeCalls& calls) : transfer(transfer)
    {
        for (int i = 0; i < separators; ++i)
            model.addSeparator();
        handler = new Utils::TransferConferenceHandler(&model, transfer, kHugo, &calls.bound.manager,
                                                       calls.bound.controller(), calls.own, &model);
    }
    // Matches the text shown now, so a changed title needs the new name. Callers that dereference
    // the result without a check must know the item exists, since null means that nothing matches.
    MenuItem* itemNamed(const QString& text) const
    {
        for (MenuItem* item : model.getItems())
            if (item->getText() == text)
                return item;
        return nullptr;
    }
    // Hidden items are listed too. That makes this the check for position and existence, while
    // shown() is the check for visibility.
    QStringList rows() const
    {
        QStringList out;
        for (MenuItem* item : model.getItems())
            out << (item->isSeparator() ? kSeparator : item->getText());
        return out;
    }
    // Separators are left out, so the result can be compared with a plain list of names wherever
    // the section sits in the menu.
    QStringList shown() const
    {
        QStringList out;
        for (MenuItem* item : model.getItems())
            if (!item->isSeparator() && item->isVisible())
                out << item->getText();
        return out;
    }

    bool transfer;
    MenuModel model{nullptr, 0};
    // Watches the model from its creation and reports a wrong insert, remove or index as a test
    // failure. Each test using this struct thereby checks the model's signals as well. It must
    // follow the model in the declarations, as it takes its address.
    QAbstractItemModelTester tester{&model, QAbstractItemModelTester::FailureReportingMode::QtTest};
    Utils::TransferConferenceHandler* handler = nullptr;
};

} // namespace

// Each test builds its own signed-in manager and conversations, directly or through ThreeCalls,
// and changes the simulated core from there. Nothing in this class clears the recorded requests,
// so the expected counts of 1 hold only while every test row starts with an empty record.
class TestCallTargets : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { m_Environment = std::make_unique<TestSupport::WindowEnvironment>(); }
    void cleanupTestCase() { m_Environment.reset(); }

    // Every conversation the core allows is a target, in the controller's order; the own
    // conversation never is. A merge turns the partner's conference target into id 42 and
    // offers no transfer at all.
    void targetsFollowTheCore_data()
    {
        // Held as int because a test column needs a type known to Qt's meta-type system; the test
        // casts it back to Type.
        QTest::addColumn<int>("type");
        // Empty leaves the calls as they are, "refuse" takes the permission away for Elsa alone,
        // and "merge" starts joining Hugo's call with hers.
        QTest::addColumn<QString>("change");
        QTest::addColumn<QStringList>("names");
        QTest::addColumn<QList<int>>("actionIds");
        const int transfer = Type::ActionTransferCall;
        const int conference = Type::ActionAddParticipants;
        QTest::newRow("transfer") << transfer << QString() << QStringList{kElsaName, kInesName} << QList<int>{34, 34};
        // The refusal concerns Elsa alone, so Ines stays and the row expects one target with the
        // transfer id 34.
        QTest::newRow("transfer refused") << transfer << QStringLiteral("refuse") << QStringList{kInesName}
                                          << QList<int>{34};
        QTest::newRow("transfer while merging") << transfer << QStringLiteral("merge") << QStringList()
                                                << QList<int>();
        QTest::newRow("conference") << conference << QString() << QStringList{kElsaName, kInesName}
                                    << QList<int>{33, 33};
        QTest::newRow("conference without options") << conference << QStringLiteral("refuse")
                                                    << QStringList{kInesName} << QList<int>{33};
        // Ines is not part of the merge and keeps the ordinary conference id 33, so the ids differ
        // within one list: 42 for Elsa, 33 for Ines.
        QTest::newRow("conference while merging") << conference << QStringLiteral("merge")
                                                  << QStringList{kElsaName, kInesName} << QList<int>{42, 33};
    }
    void targetsFollowTheCore()
    {
        QFETCH(int, type);
        QFETCH(QString, change);
        QFETCH(QStringList, names);
        QFETCH(QList<int>, actionIds);
        ThreeCalls calls;
        QVERIFY(calls.ready());
        if (change == QLatin1String("refuse")) {
            // The two permissions have different forms: transfer is a yes or no, conferencing a
            // number of options where 0 leaves none. Neither is waited for, so the list built
            // below has to see the new answer at once.
            if (type == Type::ActionTransferCall)
                simService()->setTransferAllowed(kHugo, kElsa, false);
            else
                simService()->setConferencingOptions(kHugo, kElsa, 0);
        } else if (change == QLatin1String("merge")) {
            simService()->startConferenceMerge(kHugo, kElsa);
            // The merge reaches the controller with a delay. Without this wait the targets could
            // be built from the state before it, and the row would fail or pass by timing.
            QTRY_VERIFY(calls.bound.controller()->isAddingSessionsToConference());
        }
        // Parent of the actions made below, so they are destroyed with it when the test returns,
        // also after a failed check.
        QObject owner;
        const QList<QAction*> made = calls.actions()->createCallTransferOrConferenceActions(calls.own, Type(type), &owner);
        QCOMPARE(labels(made), names);
        QCOMPARE(ids(made), actionIds);
        for (QAction* action : made)
            QCOMPARE(action->parent(), &owner);
        // Nothing can be triggered in the row without targets, and first() must not be called on
        // an empty list.
        if (made.isEmpty())
            return;

        made.first()->trigger();
        // The request arrives after the trigger returns, hence the retry. A count of 1 also fails
        // if the one trigger has already led to two requests.
        QTRY_COMPARE(requestsNamed(QStringLiteral("comms.handleActionWithId")).size(), 1);
        const QVariantMap asked = lastRequest(QStringLiteral("comms.handleActionWithId"));
        QCOMPARE(asked.value(QStringLiteral("id")).toInt(), actionIds.first());
        QCOMPARE(asked.value(QStringLiteral("session")).toString(), kHugo);
        // The target follows the first name in the row: with "transfer refused" that is Ines,
        // otherwise Elsa. The session stays Hugo's throughout, since his is the call being handed
        // over or joined.
        QCOMPARE(asked.value(QStringLiteral("target")).toString(),
                 names.first() == kElsaName ? kElsa : kInes);
    }

    // Without an active call there is nothing to hand over or join.
    void noTargetsWithoutAnActiveCall()
    {
        ThreeCalls calls;
        QVERIFY(calls.ready());
        // Sven gets a chat and no call. The other three conversations still have connected calls,
        // so an empty result can only come from the conversation asked about, not from a lack of
        // partners.
        TestSupport::simConversations().createConversation(kSven, {{QStringLiteral("chat"), true}});
        CommunicationSession* chatOnly = calls.bound.conversation(kSven);
        QVERIFY(chatOnly);
        QObject owner;
        for (Type type : {Type::ActionTransferCall, Type::ActionAddParticipants})
            QVERIFY(calls.actions()->createCallTransferOrConferenceActions(chatOnly, type, &owner).isEmpty());
        // An empty list alone would not show whether actions were made and then dropped. None may
        // stay behind as children of the owner.
        QVERIFY(owner.children().isEmpty());
    }

    // A group conversation without a contact is named as such; it takes no transfer.
    void groupTargetIsNamedGroupCommunications()
    {
        ThreeCalls calls;
        QVERIFY(calls.ready());
        // The room has a connected call like the others, so its kind alone keeps it out of the
        // transfer list. It is made after Elsa and Ines and so ends the conference list.
        QVERIFY(TestSupport::simulatedConversation(
            calls.bound.signedIn.session(), kRoom,
            {{QStringLiteral("kind"), QStringLiteral("group")}, {QStringLiteral("call"), int(CallBasePtr::Audio)}},
            CallBasePtr::Connected));
        QObject owner;
        QCOMPARE(labels(calls.actions()->createCallTransferOrConferenceActions(calls.own, Type::ActionAddParticipants,
                                                                              &owner)),
                 (QStringList{kElsaName, kInesName, QStringLiteral("Group Communications")}));
        QCOMPARE(labels(calls.actions()->createCallTransferOrConferenceActions(calls.own, Type::ActionTransferCall,
                                                                              &owner)),
                 (QStringList{kElsaName, kInesName}));
    }

    // An executive call goes back to the executive it came from or on to another one.
    void executiveTargets_data()
    {
        QTest::addColumn<int>("callKind");
        QTest::addColumn<QString>("diversion");
        QTest::addColumn<bool>("inMenu");
        QTest::addColumn<QStringList>("expected");
        QTest::addColumn<QString>("pushRequest");
        // Sven leads although the seed lists Elsa first, because the executive the call came from
        // goes on top. The address also carries a "sip:" prefix, which the other rows leave out;
        // both forms must find the executive. In a menu a separator follows each of the two
        // groups.
        QTest::newRow("from Sven, in a menu")
            << int(CallBasePtr::KindExecutive) << QStringLiteral("sip:") + kSven << true
            << QStringList{kSvenName, kSeparator, kElsaName, kSeparator} << QStringLiteral("comms.pushCallToExecutive");
        QTest::newRow("from Elsa, as a list") << int(CallBasePtr::KindExecutive) << kElsa << false
                                              << QStringList{kElsaName, kSvenName}
                                              << QStringLiteral("comms.pushCallToExecutive");
        // Same entries as for the other kind of call, but the push back is a request of the call
        // itself and not of the conversation controller.
        QTest::newRow("call pushes itself") << int(CallBasePtr::KindPushedByCall) << kSven << false
                                              << QStringList{kSvenName, kElsaName}
                                              << QStringLiteral("call.pushToExecutive");
        // The address belongs to no executive in the seed, so there is nobody to push the call
        // back to, and no entry for another executive is offered either.
        QTest::newRow("unknown diversion") << int(CallBasePtr::KindExecutive) << QStringLiteral("nobody@elsewhere.invalid")
                                           << true << QStringList() << QString();
    }
    void executiveTargets()
    {
        QFETCH(int, callKind);
        QFETCH(QString, diversion);
        QFETCH(bool, inMenu);
        QFETCH(QStringList, expected);
        QFETCH(QString, pushRequest);
        TestSupport::BoundWindowManager bound(configuration());
        Zelq::MediaEngine::CallControllerBase* calls = bound.signedIn.session()->callController();
        const QString id = TestSupport::simCalls().incomingCall(
            kHugo, {{QStringLiteral("executive"), true}, {QStringLiteral("diversion"), diversion},
                    {QStringLiteral("callKind"), callKind}});
        QTRY_VERIFY(calls->getUnansweredIncomingCall());
        // The conversation is found through the ringing call, so it is looked up before the call
        // is connected and stops being the unanswered one.
        CommunicationSession* conv = bound.controller()->getSession(calls->getUnansweredIncomingCall());
        QVERIFY(conv);
        QVERIFY(TestSupport::setCallStateAndWait(conv, id, CallBasePtr::Connected));
        // The state object for a new conversation may come later than the conversation. Its menu
        // actions are dereferenced on the next line, so it has to exist by then.
        QTRY_VERIFY(bound.manager.getUiData(conv));
        CommunicationsWindowMenuActions* actions = bound.manager.getUiData(conv)->getMenuActions();

        QMenu menu;
        QObject owner;
        // The type of the parent decides the form: with a QMenu the entries come with separators,
        // with a plain QObject as a bare list. The cast gives both branches of the conditional one
        // type.
        QObject* parent = inMenu ? static_cast<QObject*>(&menu) : &owner;
        const QList<QAction*> made = actions->createCallTransferOrConferenceActions(conv, Type::ActionTransferCall, parent);
        QCOMPARE(labels(made), expected);
        // Entries that could not be connected are gone, not left behind.
        QList<QAction*> kept = parent->findChildren<QAction*>(QString(), Qt::FindDirectChildrenOnly);
        // A QMenu has its own menu action as a child, which is no entry. For the plain owner this
        // call removes nothing.
        kept.removeAll(menu.menuAction());
        QCOMPARE(kept.size(), made.size());
        if (expected.isEmpty())
            return;

        made.first()->trigger();
        QTRY_COMPARE(requestsNamed(pushRequest).size(), 1);
        // The other executive is at index 2 in a menu and at index 1 in a list. With Sven's row
        // the menu reads Sven, "--", Elsa, "--", so index 2 is Elsa; in Elsa's list index 1 is
        // Sven.
        made.at(inMenu ? 2 : 1)->trigger();
        QTRY_COMPARE(requestsNamed(QStringLiteral("comms.transferToExecutive")).size(), 1);
        const QString other = expected.at(inMenu ? 2 : 1) == kElsaName ? kElsa : kSven;
        QCOMPARE(lastRequest(QStringLiteral("comms.transferToExecutive")).value(QStringLiteral("executive")).toString(),
                 other);
        // Executive targets must not take the ordinary transfer path. The check comes after both
        // expected requests have arrived, so the zero is not merely an early look.
        QCOMPARE(requestsNamed(QStringLiteral("comms.handleActionWithId")).size(), 0);
    }

    // The popup's sub-menus: the targets and the "New" entry, as the configuration, the merge
    // state and the other calls allow.
    void callSubMenus_data()
    {
        QTest::addColumn<bool>("transferKey");
        QTest::addColumn<bool>("togetherKey");
        // "conference" adds a fourth conversation with a conference call, "mergeOthers" joins Elsa
        // and Ines, and "mergeOwn" joins Hugo and Elsa.
        QTest::addColumn<QString>("situation");
        QTest::addColumn<QStringList>("transfer");
        QTest::addColumn<QStringList>("conference");
        const QString newEntry = QStringLiteral("New");
        QTest::newRow("both") << true << true << QString() << QStringList{kElsaName, kInesName, newEntry}
                              << QStringList{kElsaName, kInesName, newEntry};
        QTest::newRow("no transfer menu") << false << true << QString() << QStringList()
                                          << QStringList{kElsaName, kInesName, newEntry};
        // With combining switched off, a conference elsewhere costs the conference menu its "New"
        // entry and nothing else; the existing calls can still be joined. The next row differs in
        // this one switch and keeps "New".
        QTest::newRow("conference elsewhere, kept apart")
            << true << false << QStringLiteral("conference") << QStringList{kElsaName, kInesName, newEntry}
            << QStringList{kElsaName, kInesName};
        QTest::newRow("conference elsewhere, combinable")
            << true << true << QStringLiteral("conference") << QStringList{kElsaName, kInesName, newEntry}
            << QStringList{kElsaName, kInesName, newEntry};
        // A merge between two others takes both sub-menus away, while a merge of the own call, in
        // the next row, leaves the conference targets without "New".
        QTest::newRow("merging others") << true << true << QStringLiteral("mergeOthers") << QStringList()
                                        << QStringList();
        QTest::newRow("merging this one") << true << true << QStringLiteral("mergeOwn") << QStringList()
                                          << QStringList{kElsaName, kInesName};
    }
    void callSubMenus()
    {
        QFETCH(bool, transferKey);
        QFETCH(bool, togetherKey);
        QFETCH(QString, situation);
        QFETCH(QStringList, transfer);
        QFETCH(QStringList, conference);
        ThreeCalls calls(configuration(transferKey, togetherKey));
        QVERIFY(calls.ready());
        CommunicationsWindowMenuActions* actions = calls.actions();
        // "New" must be enabled before the situation changes. Otherwise its absence later could
        // come from actions that had not caught up with the call yet.
        QTRY_VERIFY(actions->getAction(Type::ActionAddParticipantsNew)
                    && actions->getAction(Type::ActionAddParticipantsNew)->isEnabled());
        if (situation == QLatin1String("conference")) {
            const QString id = TestSupport::simCalls().incomingCall(
                kSven, {{QStringLiteral("conference"), QStringLiteral("sip:conf1@kestrov.invalid")}});
            QTRY_VERIFY(calls.bound.conversation(kSven));
            QVERIFY(TestSupport::setCallStateAndWait(calls.bound.conversation(kSven), id, CallBasePtr::Connected));
            // The conference call itself is no target: its calls may not be joined.
            simService()->setConferencingOptions(kHugo, kSven, 0);
            // Sven is ruled out as a target of both kinds, so the two conference rows can expect
            // the same names as the row without a conference.
            simService()->setTransferAllowed(kHugo, kSven, false);
        } else if (situation == QLatin1String("mergeOthers")) {
            simService()->startConferenceMerge(kElsa, kInes);
        } else if (situation == QLatin1String("mergeOwn")) {
            simService()->startConferenceMerge(kHugo, kElsa);
        }
        // Also guards the conference rows: a conference call elsewhere must not count as a merge,
        // or "New" would disappear for the wrong reason.
        if (!situation.startsWith(QLatin1String("merge")))
            QVERIFY(!calls.bound.controller()->isAddingSessionsToConference());
        else
            QTRY_VERIFY(calls.bound.controller()->isAddingSessionsToConference());
        // The "New" entries are not offered while calls merge.
        actions->refreshCallSpecificActions();

        QWidget parent;
        const QList<QAction*> made = actions->getCallSubMenus(&parent, calls.own, Type::ActionInvalid, true);
        // A sub-menu without entries must not be offered at all, so its action is expected only
        // where the row lists something, transfer before conference.
        QList<QAction*> owners;
        if (!transfer.isEmpty())
            owners << actions->getAction(Type::ActionTransferCall);
        if (!conference.isEmpty())
            owners << actions->getAction(Type::ActionAddParticipants);
        QCOMPARE(made, owners);
        QCOMPARE(calls.subMenu(made, Type::ActionTransferCall), transfer);
        QCOMPARE(calls.subMenu(made, Type::ActionAddParticipants), conference);
        // The names alone do not show the merge: Elsa is listed as before but now carries id 42,
        // while Ines keeps 33.
        if (situation == QLatin1String("mergeOwn"))
            QCOMPARE(ids(actions->getAction(Type::ActionAddParticipants)->menu()->actions()), (QList<int>{42, 33}));

        // Without the flag the entries themselves come, transfer first.
        QCOMPARE(labels(actions->getCallSubMenus(&parent, calls.own, Type::ActionInvalid, false)),
                 transfer + conference);
    }

    // The section's items sit before the third separator of a transfer menu and the first of
    // a conference menu, and at the end of a menu with fewer.
    void sectionPlacesItsItems_data()
    {
        QTest::addColumn<int>("separators");
        QTest::addColumn<bool>("transfer");
        QTest::addColumn<QStringList>("rows");
        const QStringList two{kElsaName, kInesName};
        QTest::newRow("transfer, none") << 0 << true << two;
        QTest::newRow("transfer, two") << 2 << true << (QStringList{kSeparator, kSeparator} + two);
        // The third separator is the anchor here, so the rows read "--", "--", Elsa, Ines, "--".
        // With two separators there is no anchor, and the same items end the menu.
        QTest::newRow("transfer, three")
            << 3 << true << (QStringList{kSeparator, kSeparator} + two + QStringList{kSeparator});
        QTest::newRow("conference, none") << 0 << false << two;
        QTest::newRow("conference, one") << 1 << false << (two + QStringList{kSeparator});
        QTest::newRow("conference, three")
            << 3 << false << (two + QStringList{kSeparator, kSeparator, kSeparator});
    }
    void sectionPlacesItsItems()
    {
        QFETCH(int, separators);
        QFETCH(bool, transfer);
        QFETCH(QStringList, rows);
        ThreeCalls calls;
        QVERIFY(calls.ready());
        TargetsMenu menu(separators, transfer, calls);
        QTRY_COMPARE(menu.rows(), rows);
        // The position says nothing about visibility, so both items are also checked to be
        // showing.
        QCOMPARE(menu.shown(), (QStringList{kElsaName, kInesName}));
    }

    // The section's votes follow the core's answers, the merge and the own executive call;
    // choosing an item asks for its action once.
    void sectionVotes_data()
    {
        QTest::addColumn<bool>("transfer");
        QTest::addColumn<QString>("change");
        QTest::addColumn<QStringList>("shown");
        QTest::addColumn<int>("actionId");
        QTest::newRow("transfer") << true << QString() << QStringList{kElsaName, kInesName} << 34;
        QTest::newRow("transfer refused") << true << QStringLiteral("refuse") << QStringList{kInesName} << 34;
        // Nothing is shown, so nothing is triggered and the 0 is never compared.
        QTest::newRow("transfer while merging") << true << QStringLiteral("merge") << QStringList() << 0;
        QTest::newRow("transfer after merging") << true << QStringLiteral("mergeEnded")
                                                << QStringList{kElsaName, kInesName} << 34;
        QTest::newRow("conference") << false << QString() << QStringList{kElsaName, kInesName} << 33;
        QTest::newRow("conference refused") << false << QStringLiteral("refuse") << QStringList{kInesName} << 33;
        // The section differs from the action list here: targetsFollowTheCore still gets Ines
        // while merging, but the menu shows just the partner of the merge.
        QTest::newRow("conference while merging") << false << QStringLiteral("merge") << QStringList{kElsaName}
                                                  << 42;
    }
    void sectionVotes()
    {
        QFETCH(bool, transfer);
        QFETCH(QString, change);
        QFETCH(QStringList, shown);
        QFETCH(int, actionId);
        ThreeCalls calls;
        QVERIFY(calls.ready());
        TargetsMenu menu(0, transfer, calls);
        // Both items must be showing before the spy is set up, or a late first change would be
        // counted as an answer to the row's change.
        QTRY_COMPARE(menu.shown(), (QStringList{kElsaName, kInesName}));
        MenuItem* elsa = menu.itemNamed(kElsaName);
        QVERIFY(elsa);
        QSignalSpy elsaVotes(elsa, &MenuItem::isVisibleChanged);

        if (change == QLatin1String("refuse")) {
            if (transfer)
                simService()->setTransferAllowed(kHugo, kElsa, false);
            else
                simService()->setConferencingOptions(kHugo, kElsa, 0);
        } else if (change.startsWith(QLatin1String("merge"))) {
            simService()->startConferenceMerge(kHugo, kElsa);
            if (change == QLatin1String("mergeEnded")) {
                // The merge must have been noticed before it ends. Otherwise the section might
                // never hide Elsa, and the row would show nothing about her coming back.
                QTRY_VERIFY(calls.bound.controller()->isAddingSessionsToConference());
                simService()->endConferenceMerge();
            }
        }
        QTRY_COMPARE(menu.shown(), shown);
        // Elsa's item changed only with a change, and last to what it shows.
        QCOMPARE(elsaVotes.isEmpty(), change.isEmpty());
        // The items may change more than once: after a merge that ended, Elsa was hidden and then
        // shown again. So the last value counts, not the number of signals.
        if (!elsaVotes.isEmpty())
            QCOMPARE(elsaVotes.last().first().toBool(), shown.contains(kElsaName));
        if (shown.isEmpty())
            return;

        menu.itemNamed(shown.first())->trigger();
        QTRY_COMPARE(requestsNamed(QStringLiteral("comms.handleActionWithId")).size(), 1);
        const QVariantMap asked = lastRequest(QStringLiteral("comms.handleActionWithId"));
        QCOMPARE(asked.value(QStringLiteral("id")).toInt(), actionId);
        QCOMPARE(asked.value(QStringLiteral("session")).toString(), kHugo);
        QCOMPARE(asked.value(QStringLiteral("target")).toString(), shown.first() == kElsaName ? kElsa : kInes);
    }

    // Items come and go with the conversations and follow their titles.
    void sectionFollowsTheConversations()
    {
        ThreeCalls calls;
        QVERIFY(calls.ready());
        TargetsMenu menu(0, true, calls);
        QTRY_COMPARE(menu.rows(), (QStringList{kElsaName, kInesName}));

        // The new title is expected at once, without a retry: the section follows the state
        // object's change directly.
        calls.bound.manager.getUiData(calls.elsa)->setTitle(QStringLiteral("Elsa at home"));
        QCOMPARE(menu.rows(), (QStringList{QStringLiteral("Elsa at home"), kInesName}));

        TestSupport::simConversations().endConversation(kInes);
        // rows() includes hidden items, so this shows that the item of an ended conversation is
        // removed and not just hidden.
        QTRY_COMPARE(menu.rows(), QStringList{QStringLiteral("Elsa at home")});

        TestSupport::simConversations().createConversation(kSven, {{QStringLiteral("call"), int(CallBasePtr::Audio)}});
        // The count comes first because getItemAt(1) is dereferenced next. The new conversation is
        // expected behind the renamed one, at index 1.
        QTRY_COMPARE(menu.model.rowCount(), 2);
        QTRY_COMPARE(menu.model.getItemAt(1)->getText(), kSvenName);
    }

    // An executive call of its own hides the transfer targets, not the conference ones.
    void executiveCallHidesTransferTargets_data()
    {
        QTest::addColumn<bool>("transfer");
        QTest::addColumn<QStringList>("shown");
        QTest::newRow("transfer") << true << QStringList();
        QTest::newRow("conference") << false << QStringList{kElsaName};
    }
    void executiveCallHidesTransferTargets()
    {
        QFETCH(bool, transfer);
        QFETCH(QStringList, shown);
        TestSupport::BoundWindowManager bound(configuration());
        const QVariantMap withCall{{QStringLiteral("call"), int(CallBasePtr::Audio)}};
        QVERIFY(TestSupport::simulatedConversation(bound.signedIn.session(), kElsa, withCall, CallBasePtr::Connected));
        // Built by hand instead of with ThreeCalls, because the own call needs the executive mark
        // from the start. Elsa's is the only other conversation.
        CommunicationSession* own = TestSupport::simulatedConversation(
            bound.signedIn.session(), kHugo, {{QStringLiteral("call"), int(CallBasePtr::Audio)}, {QStringLiteral("executive"), true}},
            CallBasePtr::Connected);
        QVERIFY(own);
        MenuModel model(nullptr, 0);
        new Utils::TransferConferenceHandler(&model, transfer, kHugo, &bound.manager, bound.controller(), own, &model);
        // One item exists in both rows, for Elsa; the own conversation gets none. The transfer row
        // thus tests that the item is hidden, not that it is missing.
        QCOMPARE(model.rowCount(), 1);
        QStringList visible;
        for (MenuItem* item : model.getItems())
            if (item->isVisible())
                visible << item->getText();
        QCOMPARE(visible, shown);
    }

    // Once its own conversation is gone the section stays as it is and asks for nothing.
    void sectionWithoutItsConversation()
    {
        ThreeCalls calls;
        QVERIFY(calls.ready());
        TargetsMenu menu(0, true, calls);
        QTRY_COMPARE(menu.shown(), (QStringList{kElsaName, kInesName}));
        TestSupport::simConversations().endConversation(kHugo);
        QTRY_VERIFY(!calls.bound.conversation(kHugo));

        // Both changes would alter a living transfer section: the refusal and, above all, the
        // merge hide its items. Waiting for the merge gives the section its chance to react before
        // its rows are compared.
        simService()->setTransferAllowed(kElsa, kInes, false);
        simService()->startConferenceMerge(kElsa, kInes);
        QTRY_VERIFY(calls.bound.controller()->isAddingSessionsToConference());
        QCOMPARE(menu.shown(), (QStringList{kElsaName, kInesName}));

        // Must be in place before the trigger, since it catches only what is logged while it
        // exists.
        TestSupport::LogCapture log;
        menu.itemNamed(kElsaName)->trigger();
        // A request could still be queued at this point. Running the events first makes the zero
        // below mean that none was made.
        QCoreApplication::processEvents();
        QCOMPARE(requestsNamed(QStringLiteral("comms.handleActionWithId")).size(), 0);
        // The text is the condition of the check in the handler that fails when the conversation
        // is gone. Rewording that condition there changes the log line and needs the same change
        // here.
        QVERIFY(log.indexOf(QStringLiteral("m_Session && m_CommsSessionController failed")) >= 0);
    }

private:
    std::unique_ptr<TestSupport::WindowEnvironment> m_Environment;
};

QTEST_MAIN(TestCallTargets)
#include "tst_call_targets.moc"
