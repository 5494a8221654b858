/*
 * Checks the JSON document that CommunicationSessionUiData builds about a conversation and its
 * party, and the switch and pane that go with it. A typical test makes a ConversationFixture with
 * a portal configuration, gives the conversation a contact, takes the state object from the
 * fixture, builds the document with initializeVestoJson and reads it back as parsed JSON. Order
 * matters: contact and conversation state are in place before the first build, and spies on
 * document signals are made after it, so that set-up emissions are not counted. One simulation
 * serves the whole class, while each test row gets a fixture of its own.
 */
#include "Utils/communication_session_ui_data.h"

#include <application_setting_guard.h>
#include <conversation_fixture.h>
#include <sandboxed_sim.h>
#include <sim_session.h>
#include <user_setting_guard.h>

#include <Zelq/Contacts/IContact.h>
#include <Zelq/Controllers/CommunicationSession.h>
#include <Zelq/MediaEngine/CallBasePtr.h>
#include <Zelq/Setting/SettingKey.h>
#include <Zelq/Setting/Settings.h>

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSignalSpy>
#include <QTest>

#include <memory>
#include <sim_part.h>

using Session = Zelq::Controllers::CommunicationSession;
using Zelq::Contacts::IContact;
using Zelq::Contacts::Properties;

namespace {
// The first two numbers are keys of the fixture's configuration map, the last two are setting
// keys. A setting is found by scope and number together: 79 goes with scope 1, the application
// settings, and 66 with scope 0, which is opened on the user's local data.
const int kPortalOffered = 472;
const int kPortalAddress = 474;
const int kPortalEnabledSetting = 79;
const int kPortalPaneSetting = 66;
const QString kParty = QStringLiteral("bob@example.invalid");

QMap<int, QVariant> portalConfiguration()
{
    return {{kPortalOffered, true}, {kPortalAddress, QStringLiteral("https://portal.invalid/v")}};
}

// Text that is empty or does not parse gives an empty object here, not a failure, so a test that
// cares whether a document exists has to look at getContextualJson itself.
QJsonObject documentOf(Utils::CommunicationSessionUiData* uiData)
{
    return QJsonDocument::fromJson(uiData->getContextualJson().toUtf8()).object();
}

// Reads a top-level string, or one inside a nested object when second is given. A missing key and
// a value that is not a string both come back as an empty string, so expecting "" does not tell
// the two apart.
QString at(const QJsonObject& document, const QString& first, const QString& second = QString())
{
    return second.isEmpty() ? document.value(first).toString()
                            : document.value(first).toObject().value(second).toString();
}

// A party of the test's own making, with the properties given (by number).
IContact* partyWith(QObject* owner, const QMap<int, QString>& properties)
{
    // The contact is handed its owner at construction and is not deleted by the tests. Callers
    // pass the conversation, so that the party is tied to the object that uses it.
    auto* contact = new IContact(owner);
    for (auto it = properties.cbegin(); it != properties.cend(); ++it)
        contact->setProperty(Properties::Key(it.key()), it.value());
    return contact;
}
} // namespace

// Qt Test runs the private slots as tests and calls a test once for each row of the slot with the
// same name plus _data. A new column therefore needs a matching QFETCH with the same name and
// type.
class TestSessionPortal : public QObject
{
    Q_OBJECT

private slots:
    // The simulation is started before the first test because the fixtures and simService() work
    // against it. Doing it here and not in a constructor keeps start-up inside the test run.
    void initTestCase() { m_Sim = std::make_unique<TestSupport::SandboxedSim>(QByteArray(KC_SEED)); }
    void cleanupTestCase() { m_Sim.reset(); }

    // The document's type and subtype follow the conversation's state changes.
    void oneToOneTransitions_data()
    {
        QTest::addColumn<uint>("oldState");
        QTest::addColumn<uint>("newState");
        QTest::addColumn<bool>("incoming");
        QTest::addColumn<int>("callState"); // -1: no call object
        QTest::addColumn<QString>("type");
        QTest::addColumn<QString>("subtype");
        // Session states are bit flags that can be combined. Plain uint copies are used so that
        // the rows stream the same type as the oldState and newState columns declare.
        const uint call = Session::Call;
        const uint chat = Session::Chat;
        const uint share = Session::Share;
        QTest::newRow("call arrives") << 0u << call << true << 0 << "call" << "callIncoming";
        QTest::newRow("call placed") << 0u << call << false << -1 << "call" << "callOutgoing";
        // Call states 7, 8 and 9 all have to read as a hold, and 10 as its end. The conversation
        // state stays at call on both sides, so the call object alone makes the difference.
        QTest::newRow("held 7") << call << call << false << 7 << "call" << "callHold";
        QTest::newRow("held 8") << call << call << false << 8 << "call" << "callHold";
        QTest::newRow("held 9") << call << call << false << 9 << "call" << "callHold";
        QTest::newRow("resumed 10") << call << call << false << 10 << "call" << "callUnHold";
        // Call state 3 gives callIncoming even though the incoming flag is false; the subtype of a
        // connected call does not tell who placed it.
        QTest::newRow("connected") << call << call << false << 3 << "call" << "callIncoming";
        // The call bit is in the old state and gone from the new one, so the end of the call
        // decides type and subtype although the chat bit is still set. The next row drops the chat
        // bit instead and expects no subtype.
        QTest::newRow("call ends, chat goes on") << (chat | call) << chat << false << -1 << "call" << "callEnded";
        QTest::newRow("chat ends alone") << chat << 0u << false << -1 << "chat" << "";
        QTest::newRow("share starts") << 0u << share << false << -1 << "share" << "shareStarted";
        QTest::newRow("share arrives") << 0u << share << true << -1 << "share" << "shareReceived";
        QTest::newRow("share goes on") << share << share << false << -1 << "share" << "shareUpdate";
        QTest::newRow("share ends") << share << 0u << false << -1 << "share" << "shareEnd";
    }
    void oneToOneTransitions()
    {
        QFETCH(uint, oldState);
        QFETCH(uint, newState);
        QFETCH(bool, incoming);
        QFETCH(int, callState);
        QFETCH(QString, type);
        QFETCH(QString, subtype);
        TestSupport::ConversationFixture fixture(portalConfiguration());
        // The conversation is created in the new state already. The old state exists only as an
        // argument of the update call further down, which is what lets a row describe a transition
        // without playing it.
        Session* conversation = fixture.conversation(kParty, newState);
        conversation->setContact(partyWith(conversation, {{Properties::Jid, kParty}}));
        // With -1 the conversation gets no call object, which the outgoing and ended rows use to
        // show that the update copes without one.
        if (callState >= 0) {
            fixture.addCall(0);
            fixture.setCallState(callState);
            // The wait runs the event loop until the call reports the wanted state; updating
            // earlier could build the document from the state before it.
            QTRY_COMPARE(conversation->getCall()->getCallState(), callState);
        }
        Utils::CommunicationSessionUiData* uiData = fixture.uiData();
        // The document is built first because the update is meant to change an existing one.
        uiData->initializeVestoJson(false);

        uiData->updateJsonFromSessionStateChanged(conversation, oldState, newState, incoming);
        const QJsonObject document = documentOf(uiData);
        QCOMPARE(at(document, "type"), type);
        QCOMPARE(at(document, "subtype"), subtype);
    }

    void names_data()
    {
        QTest::addColumn<QString>("first");
        QTest::addColumn<QString>("last");
        QTest::addColumn<QString>("name");
        // Both parts are needed for the "last resort" to be avoided: "A" and "B" give "A,B", while
        // either part alone falls back to the display name "Own Display".
        QTest::newRow("first and last") << "A" << "B" << "A,B";
        QTest::newRow("no last name") << "A" << "" << "Own Display";
        QTest::newRow("no first name") << "" << "B" << "Own Display";
    }
    void names()
    {
        QFETCH(QString, first);
        QFETCH(QString, last);
        QFETCH(QString, name);
        TestSupport::ConversationFixture fixture(portalConfiguration());
        // The own contact's properties go by number: 1 is the display name, 5 the first name and 7
        // the last name. They are changed before the document is built, so the first build has to
        // pick them up.
        QVERIFY(TestSupport::simService()->changeContactProperties(
            QStringLiteral("own"), {{"1", "Own Display"}, {"5", first}, {"7", last}}));
        Session* conversation = fixture.conversation(kParty, Session::Chat | Session::Share);
        conversation->setContact(partyWith(conversation, {{Properties::Jid, kParty}}));
        Utils::CommunicationSessionUiData* uiData = fixture.uiData();
        uiData->initializeVestoJson(false);
        const QJsonObject document = documentOf(uiData);
        // The same name is written in two places of the document, and both have to agree.
        QCOMPARE(at(document, "user_profile", "name"), name);
        QCOMPARE(at(document, "userName"), name);
    }

    void contextId_data()
    {
        QTest::addColumn<QVariantMap>("properties");
        QTest::addColumn<QString>("contextId");
        const QString jid = QString::number(Properties::Jid);
        const QString vh = QString::number(Properties::VarnholtUserId);
        const QString mail = QString::number(Properties::Email);
        const QString work = QString::number(Properties::WorkPhone);
        // Each of the first three rows holds the expected identifier together with the next one in
        // line, which pins the order: address, platform id, e-mail, phone. With "vh-9" and an
        // e-mail present, for example, "vh-9" wins.
        QTest::newRow("address") << QVariantMap{{jid, kParty}, {vh, "vh-9"}} << kParty;
        QTest::newRow("platform id") << QVariantMap{{vh, "vh-9"}, {mail, "b@mail.invalid"}} << "vh-9";
        QTest::newRow("e-mail") << QVariantMap{{mail, "b@mail.invalid"}, {work, "+4930123"}} << "b@mail.invalid";
        QTest::newRow("phone") << QVariantMap{{work, "+4930123"}} << "+4930123";
        // A party without any of the four gives an empty id. The conversation's own address is not
        // used in its place.
        QTest::newRow("nothing") << QVariantMap{} << "";
    }
    void contextId()
    {
        QFETCH(QVariantMap, properties);
        QFETCH(QString, contextId);
        TestSupport::ConversationFixture fixture(portalConfiguration());
        // This number differs from the "+4930123" in the rows on purpose for the comparison: an id
        // taken from the conversation and not from the party would show up as a mismatch.
        Session* conversation = fixture.conversation(QStringLiteral("+4930999"), Session::Chat);
        QMap<int, QString> values;
        // QVariantMap has string keys, so the property numbers travel through the table as text
        // and are turned back into integers here.
        for (auto it = properties.cbegin(); it != properties.cend(); ++it)
            values.insert(it.key().toInt(), it.value().toString());
        conversation->setContact(partyWith(conversation, values));
        Utils::CommunicationSessionUiData* uiData = fixture.uiData();
        uiData->initializeVestoJson(false);
        QCOMPARE(at(documentOf(uiData), "contextId"), contextId);
    }

    void groupDocument_data()
    {
        QTest::addColumn<bool>("myRoom");
        QTest::addColumn<bool>("cloud");
        QTest::addColumn<QString>("type");
        QTest::addColumn<int>("participants");
        QTest::newRow("group chat") << false << false << "groupChat" << 1;
        QTest::newRow("personal room") << true << false << "myRoom" << 1;
        // A cloud space keeps the type groupChat but lists no participants, even though the same
        // contact joins it as in the other rows.
        QTest::newRow("cloud space") << false << true << "groupChat" << 0;
    }
    void groupDocument()
    {
        QFETCH(bool, myRoom);
        QFETCH(bool, cloud);
        QFETCH(QString, type);
        QFETCH(int, participants);
        TestSupport::ConversationFixture fixture(portalConfiguration());
        TestSupport::simPeople().addContact({{"jid", "carol@example.invalid"}, {"displayName", "Carol"}});
        Utils::CommunicationSessionUiData* uiData =
            fixture.simulated(QStringLiteral("room@conference.example.invalid"),
                              {{"kind", myRoom ? "myRoom" : "group"}, {"chat", true}});
        QVERIFY(uiData);
        Session* conversation = fixture.simulatedSession();
        // The cloud flag is set before the document is built, since both the type and the
        // participant list are read from that first build.
        conversation->setPluvoSession(cloud);
        TestSupport::simConversations().participantJoins(conversation->jid(), QStringLiteral("carol@example.invalid"));
        uiData->initializeVestoJson(false);
        QJsonObject document = documentOf(uiData);
        QCOMPARE(at(document, "type"), type);
        QCOMPARE(at(document, "subtype"), QStringLiteral("initial"));
        QCOMPARE(document.value("participants").toArray().size(), participants);
        // The first modification turns the subtype from "initial" to "update". The second one
        // below checks that it stays there and does not fall back.
        uiData->vestoJsonModified(false);
        document = documentOf(uiData);
        QCOMPARE(at(document, "subtype"), QStringLiteral("update"));
        uiData->vestoJsonModified(false);
        QCOMPARE(at(documentOf(uiData), "subtype"), QStringLiteral("update"));
    }

    // Building again without force leaves an existing document alone and stays silent. Forcing it
    // announces the document once even when its text comes out the same.
    void initializeAgain()
    {
        TestSupport::ConversationFixture fixture(portalConfiguration());
        Session* conversation = fixture.conversation(kParty, Session::Chat);
        conversation->setContact(partyWith(conversation, {{Properties::Jid, kParty}}));
        Utils::CommunicationSessionUiData* uiData = fixture.uiData();
        uiData->initializeVestoJson(false);
        const QString built = uiData->getContextualJson();
        QSignalSpy changed(uiData, &Utils::CommunicationSessionUiData::contextualJsonChanged);
        uiData->initializeVestoJson(false);
        QCOMPARE(changed.size(), 0);
        uiData->initializeVestoJson(true);
        QCOMPARE(changed.size(), 1);
        QCOMPARE(uiData->getContextualJson(), built);
    }

    // Reloads the page while the pane shows; pushes only a changed document while hidden.
    void contactChange_data()
    {
        QTest::addColumn<bool>("visible");
        QTest::addColumn<int>("reloads");
        QTest::addColumn<int>("pushes");
        // The two reactions exclude each other: a shown pane gets one reload and no push, a hidden
        // one gets one push and no reload.
        QTest::newRow("pane shown") << true << 1 << 0;
        QTest::newRow("pane hidden") << false << 0 << 1;
    }
    void contactChange()
    {
        QFETCH(bool, visible);
        QFETCH(int, reloads);
        QFETCH(int, pushes);
        TestSupport::ConversationFixture fixture(portalConfiguration());
        // Showing or hiding the pane can touch a saved user setting, so the guard puts it back. It
        // is declared after the fixture because it needs the fixture's session, and is therefore
        // destroyed before it.
        TestSupport::UserSettingGuard pane(fixture.session(), kPortalPaneSetting);
        Session* conversation = fixture.conversation(kParty, Session::Chat);
        conversation->setContact(partyWith(conversation, {{Properties::Jid, kParty}}));
        Utils::CommunicationSessionUiData* uiData = fixture.uiData();
        uiData->setVestoVisible(visible, false);
        uiData->initializeVestoJson(false);
        QSignalSpy reload(uiData, &Utils::CommunicationSessionUiData::reloadComponent);
        QSignalSpy pushed(uiData, &Utils::CommunicationSessionUiData::contextualJsonChanged);
        QVERIFY(TestSupport::simService()->changeContactProperties(QStringLiteral("own"),
                                                                   {{"9", "me@mail.invalid"}}));
        QCOMPARE(reload.size(), reloads);
        QCOMPARE(pushed.size(), pushes);
        // Property 9 of the own contact is the e-mail address. The document has to carry the new
        // value in both rows, whichever way the page is told.
        QCOMPARE(at(documentOf(uiData), "user_profile", "email"), QStringLiteral("me@mail.invalid"));
        // The same values again change nothing that a hidden pane would be told.
        QVERIFY(TestSupport::simService()->changeContactProperties(QStringLiteral("own"),
                                                                   {{"9", "me@mail.invalid"}}));
        QCOMPARE(pushed.size(), pushes);
    }

    // Dropping and rebuilding the document must not make the state object react twice to one
    // change of the own contact. A reload count of 2 at the end would mean that the second build
    // had added another reaction beside the first.
    void rebuiltDocumentUpdatesOnce()
    {
        TestSupport::ConversationFixture fixture(portalConfiguration());
        TestSupport::UserSettingGuard pane(fixture.session(), kPortalPaneSetting);
        Session* conversation = fixture.conversation(kParty, Session::Chat);
        IContact* party = partyWith(conversation, {{Properties::Jid, kParty}});
        conversation->setContact(party);
        Utils::CommunicationSessionUiData* uiData = fixture.uiData();
        uiData->initializeVestoJson(false);
        // Without a party the document goes; the page builds it again and it goes again.
        conversation->setContact(nullptr);
        QVERIFY(uiData->getContextualJson().isEmpty());
        uiData->initializeVestoJson(false);
        // The same contact object is put back, so the test relies on setContact(nullptr) leaving
        // it alive; the conversation is its owner.
        conversation->setContact(party);
        uiData->setVestoVisible(true, false);
        QSignalSpy reload(uiData, &Utils::CommunicationSessionUiData::reloadComponent);
        QVERIFY(TestSupport::simService()->changeContactProperties(QStringLiteral("own"), {{"9", "x@mail.invalid"}}));
        QCOMPARE(reload.size(), 1);
    }

    void enabledFollowsTheApplicationSetting()
    {
        // This guard comes before the fixture and so outlives it: the application setting is
        // restored after the state object that follows it has gone.
        TestSupport::ApplicationSettingGuard enabled({kPortalEnabledSetting});
        Zelq::Setting::Settings(1).setValue(Zelq::Setting::SettingKey(1, kPortalEnabledSetting), true);
        TestSupport::ConversationFixture fixture(portalConfiguration());
        TestSupport::UserSettingGuard pane(fixture.session(), kPortalPaneSetting);
        // The pane is saved as hidden before the state object is created, so the first
        // isVestoVisible() below has a known false to start from.
        Zelq::Setting::Settings(0, fixture.session()->userLocalData())
            .setValue(Zelq::Setting::SettingKey(0, kPortalPaneSetting), false);
        Session* conversation = fixture.conversation(kParty, Session::Chat);
        conversation->setContact(partyWith(conversation, {{Properties::Jid, kParty}}));
        Utils::CommunicationSessionUiData* uiData = fixture.uiData();
        QVERIFY(uiData->getVestoUrlLoader());
        QVERIFY(uiData->isVestoEnabled());
        QVERIFY(!uiData->isVestoVisible());

        QSignalSpy enabledSpy(uiData, &Utils::CommunicationSessionUiData::vestoEnabledChanged);
        Zelq::Setting::Settings(1).setValue(Zelq::Setting::SettingKey(1, kPortalEnabledSetting), false);
        // The setting's change reaches the state object through the event loop, hence the wait.
        // The spy keeps counting, so switching off makes 1 and switching on again makes 2.
        QTRY_COMPARE(enabledSpy.size(), 1);
        QVERIFY(!uiData->isVestoEnabled());

        // The saved pane value is changed while the portal is off. Once the portal is enabled
        // again the pane has to be visible, so the saved choice counts after re-enabling and not
        // the hidden state from before.
        Zelq::Setting::Settings(0, fixture.session()->userLocalData())
            .setValue(Zelq::Setting::SettingKey(0, kPortalPaneSetting), true);
        Zelq::Setting::Settings(1).setValue(Zelq::Setting::SettingKey(1, kPortalEnabledSetting), true);
        QTRY_COMPARE(enabledSpy.size(), 2);
        QVERIFY(uiData->isVestoEnabled());
        QVERIFY(uiData->isVestoVisible());

        // Showing the pane closes the other right-pane views and is remembered.
        uiData->setVestoVisible(false, false);
        // The pane is hidden and the chat opened first, so that showing the pane has another view
        // to close.
        uiData->setRightPaneChatVisible(true);
        uiData->setVestoVisibleProperty(true);
        QVERIFY(!uiData->isRightPaneChatVisible());
        QCOMPARE(Zelq::Setting::Settings(0, fixture.session()->userLocalData())
                     .value(Zelq::Setting::SettingKey(0, kPortalPaneSetting))
                     .toBool(),
                 true);
    }

private:
    // Reset in cleanupTestCase, so the simulation ends within the test run and not with the test
    // object.
    std::unique_ptr<TestSupport::SandboxedSim> m_Sim;
};

// The macro supplies main(), with the application object made before the test object. The include
// after it brings in the meta-object code, needed because the Q_OBJECT class is declared in a
// source file.
QTEST_MAIN(TestSessionPortal)
#include "tst_session_portal.moc"
