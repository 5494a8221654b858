// The contact card as the conversation window shows it: in a conversation's information pane
// and as the New Contact creation tab, driven through the footer's buttons.
#include "Models/creation_ui_modes.h"
#include "Utils/Menu/menu_bar.h"
#include "Utils/Menu/menu_bar_handler.h"
#include "Utils/Menu/menu_item.h"
#include "Utils/communication_session_ui_data.h"
#include "Utils/contact_card_data.h"
#include "Utils/creation_ui_data.h"

#include <communications_window_fixture.h>
#include <conversation_fixture.h>
#include <creation_fixture.h>
#include <log_capture.h>
#include <main_window_fixture.h>
#include <message_boxes.h>
#include <network_guard.h>
#include <qt_warnings.h>
#include <run_mode_guard.h>
#include <session_image_providers.h>
#include <sim_requests.h>
#include <user_setting_guard.h>
#include <visual_items.h>

#include <Zelq/Configuration/ConfigKey.h>
#include <Zelq/Contacts/IContact.h>
#include <Zelq/Controllers/CommunicationSession.h>
#include <Zelq/Utils/ContactCardModes.h>

#include <QPointer>
#include <QQuickItem>
#include <QTest>

#include <memory>
#include <sim_part.h>

using Modes = Zelq::Utils::ContactCardModes;
using Utils::CommsUIDefs;
using Utils::ContactCardData;
using Zelq::Contacts::Properties;
using Zelq::Controllers::CommunicationSession;

namespace {
const QString kPeer = QStringLiteral("dora.quill@kestrov.invalid");
const QString kPeerName = QStringLiteral("Dora Quill");

// XMPP on, the directory's mode, and the card's first name, title and IM address shown and editable.
QMap<int, QVariant> configuration(const QString& directorySync)
{
    using namespace Zelq::Configuration;
    return {{KContactListActions, true}, {KDirectorySync, directorySync}, {KCardShowFirstName, true},
            {KCardEditFirstName, true},  {KCardShowTitle, true},          {KCardEditTitle, true},
            {KCardShowJid, true},        {KCardEditJid, true}};
}

// Also the work and mobile phones and the e-mail address shown, and every call action offered.
QMap<int, QVariant> callingConfiguration()
{
    using namespace Zelq::Configuration;
    QMap<int, QVariant> keys = configuration(QStringLiteral("manual"));
    for (int key : {KCardShowWorkPhone, KCardShowMobilePhone, KCardShowEmail, KAudioCallsEnabled,
                    KDefaultCallTypeChoice, KOtherDeviceCalls})
        keys.insert(key, true);
    return keys;
}

// Shows the window and makes it the one that takes the keyboard, as the user's click would.
bool showActive(QWindow* window)
{
    window->show();
    window->requestActivate();
    return QTest::qWaitForWindowActive(window);
}

// The card's field view of that type, or null.
QQuickItem* cardField(QQuickItem* item, int fieldType)
{
    if (!item)
        return nullptr;
    if (item->objectName() == QLatin1String("contactCardField") && item->property("fieldType").toInt() == fieldType)
        return item;
    for (QQuickItem* child : item->childItems())
        if (QQuickItem* found = cardField(child, fieldType))
            return found;
    return nullptr;
}

// The text input of the card's field of that type, or null.
QQuickItem* fieldInput(QQuickItem* item, int fieldType)
{
    return TestSupport::findVisualItem(cardField(item, fieldType), QStringLiteral("fieldInput"));
}

// Clicks once into the field, once it has come to rest, and types the text as the user would.
bool typeInto(QQuickItem* input, const QString& text)
{
    if (!TestSupport::clickItem(input) || !QTest::qWaitFor([input] { return input->hasActiveFocus(); }))
        return false;
    for (const QChar c : text)
        QTest::keyClick(input->window(), c.toLatin1());
    return input->property("text").toString() == text;
}

const int kFirstNameField = 1;
const int kWorkPhoneField = 3;
const int kMobilePhoneField = 5;
const int kEmailField = 11;
const int kImAddressField = 12;
const int kTitleField = 17;
const int kCloudEmailField = 27;

const QString kWorkPhone = QStringLiteral("+1 555 0100");
const QString kMobilePhone = QStringLiteral("+1 555 0199");
const QString kEmail = QStringLiteral("dora@mail.kestrov.invalid");

// The card of a conversation with a stored contact, shown in its window's information pane.
class CardWindow
{
public:
    explicit CardWindow(const QString& directorySync) : CardWindow(configuration(directorySync)) {}
    // state: the conversation's; without a chat or call the card fills the window, no pane.
    explicit CardWindow(const QMap<int, QVariant>& config, uint state = CommunicationSession::Chat,
                        bool cloudService = false, const QStringList& features = {})
        : f(config, QString(), features)
    {
        contact = TestSupport::addCreationContact(f.session(), kPeer, kPeerName);
        CommunicationSession* conversation = f.conversation(kPeer, state);
        conversation->setPluvoSession(cloudService);
        conversation->setContact(contact.Ptr());
    }
    // Opens the window with the card in view mode; false when the card is not shown.
    bool open()
    {
        uiData = f.uiData();
        card = qobject_cast<ContactCardData*>(uiData->getContactCardData());
        if (!card)
            return false;
        uiData->setContactCardMode(Modes::ViewMode);
        window = std::make_unique<TestSupport::CommunicationsWindowUnderTest>(f, uiData);
        if (!(*window)->Activate())
            return false;
        return showActive((*window).window.data());
    }
    QQuickItem* root() const { return qobject_cast<QQuickItem*>((*window)->rootObject()); }
    QQuickItem* item(const QString& name) const { return TestSupport::findVisualItem(root(), name); }
    bool shown(const QString& name) const
    {
        QQuickItem* found = item(name);
        return found && found->isVisible();
    }

    TestSupport::ConversationFixture f;
    Zelq::Contacts::ContactPtr contact;
    Utils::CommunicationSessionUiData* uiData = nullptr;
    QPointer<ContactCardData> card;
    std::unique_ptr<TestSupport::CommunicationsWindowUnderTest> window;
};

// The action buttons shown beside the card's field of that type.
QStringList shownActions(const CardWindow& w, int fieldType)
{
    QStringList shown;
    QQuickItem* field = cardField(w.root(), fieldType);
    for (const char* name :
         {"callAction", "qorxCallAction", "videoCallAction", "emailAction", "cloudChatAction", "imChatAction"}) {
        QQuickItem* button = TestSupport::findVisualItem(field, QString::fromLatin1(name));
        if (button && button->isVisible())
            shown << QString::fromLatin1(name);
    }
    return shown;
}

// Media, for the video call.
const QStringList kCallFeatures{QStringLiteral("media")};

// The card's contact with two phone numbers and an e-mail address.
void giveNumbers(CardWindow& w)
{
    w.contact->setProperty(Properties::WorkPhone, kWorkPhone);
    w.contact->setProperty(Properties::MobilePhone, kMobilePhone);
    w.contact->setProperty(Properties::Email, kEmail);
}

QStringList shownButtons(const CardWindow& w)
{
    QStringList shown;
    for (const char* name : {"editButton", "importButton", "deleteButton", "saveButton", "cancelButton"})
        if (w.shown(QString::fromLatin1(name)))
            shown << QString::fromLatin1(name);
    return shown;
}
} // namespace

class TestContactCardView : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { m_Environment = std::make_unique<TestSupport::WindowEnvironment>(); }
    void cleanupTestCase() { m_Environment.reset(); }
    void cleanup() { TestSupport::deleteMessageBoxes(); }

    // The conversation's card sits in the information pane; Edit and Cancel move between
    // view and edit mode, and the buttons follow.
    void editAndCancelInTheInformationPane()
    {
        CardWindow w(QStringLiteral("manual"));
        TestSupport::QtWarningCollector warnings;
        TestSupport::LogCapture log;
        QVERIFY2(w.open(), qPrintable(log.texts(4).join(QLatin1Char('\n'))));
        QCOMPARE(w.uiData->getInfoPaneView(), CommsUIDefs::VCard);
        QTRY_VERIFY(w.shown(QStringLiteral("contactCard")));
        QVERIFY(w.item(QStringLiteral("contactCard"))->property("inInfoPane").toBool());
        // The card comes up in view mode once its data has its mode.
        QTRY_VERIFY(!w.shown(QStringLiteral("newContactHeader")));
        QCOMPARE(w.card->getMode(), 1);
        QTRY_COMPARE(shownButtons(w), QStringList({"editButton", "deleteButton"}));

        QVERIFY(TestSupport::clickItem(w.item(QStringLiteral("editButton"))));
        QCOMPARE(w.card->getMode(), 3);
        QTRY_COMPARE(shownButtons(w), QStringList({"saveButton", "cancelButton"}));
        QCOMPARE(w.item(QStringLiteral("cancelButton"))->property("text").toString(), QStringLiteral("Cancel"));

        QVERIFY(TestSupport::clickItem(w.item(QStringLiteral("cancelButton"))));
        QCOMPARE(w.card->getMode(), 1);
        QTRY_COMPARE(shownButtons(w), QStringList({"editButton", "deleteButton"}));
        QCOMPARE(warnings.lines(), QStringList());
    }

    // The footer's buttons are there only while the network is.
    void footerFollowsTheNetwork()
    {
        CardWindow w(QStringLiteral("manual"));
        QVERIFY(w.open());
        QTRY_VERIFY(w.shown(QStringLiteral("contactCardFooter")));
        TestSupport::NetworkGuard network;
        network.set(false);
        QTRY_VERIFY(!w.shown(QStringLiteral("contactCardFooter")));
        QVERIFY(!w.shown(QStringLiteral("editButton")));
        network.set(true);
        QTRY_VERIFY(w.shown(QStringLiteral("editButton")));
    }

    // Delete removes the contact at once while user setting 35 is off, and the pane closes.
    void deleteFromTheFooter()
    {
        CardWindow w(QStringLiteral("manual"));
        TestSupport::UserSettingGuard askFirst(w.f.session(), 35);
        askFirst.set(false);
        QVERIFY(w.open());
        QTRY_VERIFY(w.shown(QStringLiteral("deleteButton")));

        QVERIFY(TestSupport::clickItem(w.item(QStringLiteral("deleteButton"))));

        const auto removals = TestSupport::requestsNamed(QStringLiteral("contacts.remove"));
        QCOMPARE(removals.size(), 1);
        QCOMPARE(removals.first().value(QStringLiteral("jid")).toString(), kPeer);
        QTRY_COMPARE(w.uiData->getInfoPaneView(), CommsUIDefs::None);
    }

    // The conversation's Add to Contacts entry shows where the footer's Save adds the contact
    // and is enabled while the fields hold text; the footer's votes go with it.
    void footerVotesOnAddContact_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<bool>("outsider");
        QTest::addColumn<bool>("shown");
        QTest::newRow("view, stored") << int(Modes::ViewMode) << false << false;
        QTest::newRow("view, outside the list") << int(Modes::ViewMode) << true << true;
        QTest::newRow("add, outside the list") << int(Modes::AddMode) << true << true;
    }
    void footerVotesOnAddContact()
    {
        QFETCH(int, mode);
        QFETCH(bool, outsider);
        QFETCH(bool, shown);
        CardWindow w(QStringLiteral("manual"));
        // The conversation's contact section offers Add to Contacts only for a peer outside
        // the list; the footer votes on the entry as well.
        Zelq::Contacts::ContactPtr outside;
        if (outsider) {
            const QString outsiderJid = QStringLiteral("olga@outside.invalid");
            outside = w.f.session()->contactsManager()->createContact(-1);
            outside->setProperty(Zelq::Contacts::Properties::DisplayName, QStringLiteral("Olga Outside"));
            outside->setProperty(Zelq::Contacts::Properties::Jid, outsiderJid);
            w.f.conversation(outsiderJid, CommunicationSession::Chat)->setContact(outside.Ptr());
        }
        QVERIFY(w.open());
        QTRY_VERIFY(w.shown(QStringLiteral("contactCardFooter")));
        Utils::Menu::MenuItem* add =
            w.uiData->getMenuBarHandler()->getMenuItem(Utils::MenuBar::ActionId::EAddContact);
        QVERIFY(add);
        w.card->setMode(mode);
        QTRY_COMPARE(add->isVisible(), shown);
        // The stored contact's name fills a field once the card has read it.
        QTRY_COMPARE(add->isEnabled(), shown);
        // Without the footer the section's own vote stands.
        w.window.reset();
        QTRY_COMPARE(add->isVisible(), outsider);
        QCOMPARE(add->isEnabled(), outsider);
    }

    // A directory match for the shown contact offers Import; it asks, and Overwrite fills
    // the contact.
    void importFromTheFooter()
    {
        CardWindow w(QStringLiteral("manual"));
        // A click beside the button must fail the test, not wait on a modal question.
        TestSupport::UserSettingGuard askFirst(w.f.session(), 35);
        askFirst.set(false);
        TestSupport::simSearch().setSyncResult(kPeer, {{"5", "Dora"}, {"15", "Director"}}, false);
        QVERIFY(w.open());
        QTRY_VERIFY(w.shown(QStringLiteral("importButton")));
        QTRY_COMPARE(w.item(QStringLiteral("importButton"))->property("text").toString(), QStringLiteral("Import"));

        QVERIFY(TestSupport::clickItem(w.item(QStringLiteral("importButton"))));

        Dialogs::MessageWindow* box = nullptr;
        QTRY_VERIFY(!TestSupport::messageBoxes(TestSupport::ShownBoxes, QStringLiteral("Import Information")).isEmpty());
        box = TestSupport::messageBoxes(TestSupport::ShownBoxes, QStringLiteral("Import Information")).first();
        QVERIFY(TestSupport::clickButton(box, QStringLiteral("Overwrite")));
        QCOMPARE(w.contact->getProperty(Properties::Key(15)).toString(), QStringLiteral("Director"));
        QVERIFY(TestSupport::requestsNamed(QStringLiteral("contacts.remove")).isEmpty());
    }

    // The New Contact tab: the header stands above the fields, Save waits for text and the
    // second button empties the form instead of cancelling.
    void newContactTab()
    {
        TestSupport::ConversationFixture f(configuration(QStringLiteral("manual")));
        TestSupport::SessionImageProviders avatars(f.factory());
        QPointer<Utils::CreationUiData> tab =
            new Utils::CreationUiData(f.factory(), f.session(), Models::CreationUiModes::NewContact);
        TestSupport::QtWarningCollector warnings;
        TestSupport::CommunicationsWindowUnderTest window(f, nullptr, tab);
        QVERIFY(window->Activate());
        auto* root = qobject_cast<QQuickItem*>(window->rootObject());
        QTRY_VERIFY(TestSupport::findVisualItem(root, QStringLiteral("contactCard")));
        auto* card = qobject_cast<ContactCardData*>(tab->getContactCardData());
        QVERIFY(card);
        QCOMPARE(card->getMode(), 2);
        QTRY_VERIFY(TestSupport::findVisualItem(root, QStringLiteral("newContactHeader"))->isVisible());
        QCOMPARE(TestSupport::findVisualItem(root, QStringLiteral("newContactTitle"))->property("text").toString(),
                 QStringLiteral("New Contact"));
        // The default avatar, not an empty circle.
        QQuickItem* avatar = TestSupport::findVisualItem(root, QStringLiteral("newContactAvatar"));
        QVERIFY(avatar);
        QCOMPARE(avatar->property("source").toUrl(), QUrl(QStringLiteral("image://avatars/default/_small/avatar")));
        QTRY_COMPARE(avatar->property("status").toInt(), 1); // Image.Ready
        QQuickItem* save = TestSupport::findVisualItem(root, QStringLiteral("saveButton"));
        QQuickItem* clear = TestSupport::findVisualItem(root, QStringLiteral("cancelButton"));
        QVERIFY(save && clear);
        QTRY_VERIFY(save->isVisible());
        QVERIFY(!save->isEnabled());
        QCOMPARE(clear->property("text").toString(), QStringLiteral("Clear All"));
        QVERIFY(!clear->isEnabled());
        QVERIFY(!tab->hasInputData());
        QCOMPARE(warnings.lines(), QStringList());
        delete tab.data();
    }

    // Edit, type, then Save writes the field into the contact; Cancel leaves it as it was.
    void editThenSaveOrCancel_data()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("title");
        QTest::newRow("save") << "saveButton" << "Director";
        QTest::newRow("cancel") << "cancelButton" << "";
    }
    void editThenSaveOrCancel()
    {
        QFETCH(QString, button);
        QFETCH(QString, title);
        CardWindow w(QStringLiteral("manual"));
        QVERIFY(w.open());
        QTRY_VERIFY(w.shown(QStringLiteral("editButton")));
        // Outside editing an empty field takes no room.
        QTRY_VERIFY(!fieldInput(w.root(), kTitleField) || !fieldInput(w.root(), kTitleField)->isVisible());
        QVERIFY(TestSupport::clickItem(w.item(QStringLiteral("editButton"))));
        QCOMPARE(w.card->getMode(), 3);
        QQuickItem* input = nullptr;
        QTRY_VERIFY((input = fieldInput(w.root(), kTitleField)) && input->isVisible());
        QVERIFY(typeInto(input, QStringLiteral("Director")));

        QVERIFY(TestSupport::clickItem(w.item(button)));

        QTRY_COMPARE(w.card->getMode(), 1);
        QCOMPARE(w.contact->getProperty(Properties::Title).toString(), title);
        QTRY_COMPARE(input->property("text").toString(), title);
        QVERIFY(TestSupport::requestsNamed(QStringLiteral("contacts.add")).isEmpty());
    }

    // The New Contact tab adds what the user typed; an IM address already listed is refused
    // and the tab stays.
    void newContactTabAddsThroughSave_data()
    {
        QTest::addColumn<QString>("jid");
        QTest::addColumn<bool>("added");
        QTest::newRow("new address") << "vera.lind@kestrov.invalid" << true;
        QTest::newRow("listed address") << kPeer << false;
    }
    void newContactTabAddsThroughSave()
    {
        QFETCH(QString, jid);
        QFETCH(bool, added);
        TestSupport::ConversationFixture f(configuration(QStringLiteral("manual")));
        TestSupport::SessionImageProviders avatars(f.factory());
        QVERIFY(TestSupport::addCreationContact(f.session(), kPeer, kPeerName));
        TestSupport::MessageBoxCleaner boxes;
        QPointer<Utils::CreationUiData> tab =
            new Utils::CreationUiData(f.factory(), f.session(), Models::CreationUiModes::NewContact);
        TestSupport::CommunicationsWindowUnderTest window(f, nullptr, tab);
        QVERIFY(window->Activate());
        QVERIFY(showActive(window.window.data()));
        auto* root = qobject_cast<QQuickItem*>(window->rootObject());
        QQuickItem* first = nullptr;
        QTRY_VERIFY((first = fieldInput(root, kFirstNameField)) && first->isVisible());
        QVERIFY(typeInto(first, QStringLiteral("Vera")));
        QVERIFY(tab->hasInputData());
        QVERIFY(typeInto(fieldInput(root, kImAddressField), jid));
        QQuickItem* save = TestSupport::findVisualItem(root, QStringLiteral("saveButton"));
        QTRY_VERIFY(save->isEnabled());

        QVERIFY(TestSupport::clickItem(save));

        if (added) {
            QTRY_COMPARE(TestSupport::requestsNamed(QStringLiteral("contacts.add")).size(), 1);
            QCOMPARE(TestSupport::requestsNamed(QStringLiteral("contacts.add")).first().value("jid").toString(), jid);
            Zelq::Contacts::ContactPtr stored = f.session()->contactsManager()->getContactByJid(jid);
            QVERIFY(stored);
            QCOMPARE(stored->getProperty(Properties::FirstName).toString(), QStringLiteral("Vera"));
            // The tab goes once the contact is added.
            QTRY_VERIFY(!tab);
            return;
        }
        QTRY_VERIFY(!TestSupport::messageBoxes(TestSupport::ShownBoxes, QStringLiteral("Error Adding Contact")).isEmpty());
        QCOMPARE(TestSupport::messageBoxes(TestSupport::ShownBoxes, QStringLiteral("Error Adding Contact")).first()->text(),
                 QStringLiteral("A contact in your contact list with the same IM Address has been found (Dora Quill). "
                                "Please enter a different IM Address to add a new contact."));
        QVERIFY(TestSupport::requestsNamed(QStringLiteral("contacts.add")).isEmpty());
        QVERIFY(tab);
        QCOMPARE(qobject_cast<ContactCardData*>(tab->getContactCardData())->getMode(), 2);
        delete tab.data();
    }

    // Clear All empties the typed fields of a New Contact tab.
    void clearAllEmptiesTheNewContactTab()
    {
        TestSupport::ConversationFixture f(configuration(QStringLiteral("manual")));
        TestSupport::SessionImageProviders avatars(f.factory());
        QPointer<Utils::CreationUiData> tab =
            new Utils::CreationUiData(f.factory(), f.session(), Models::CreationUiModes::NewContact);
        TestSupport::CommunicationsWindowUnderTest window(f, nullptr, tab);
        QVERIFY(window->Activate());
        QVERIFY(showActive(window.window.data()));
        auto* root = qobject_cast<QQuickItem*>(window->rootObject());
        QQuickItem* title = nullptr;
        QTRY_VERIFY((title = fieldInput(root, kTitleField)) && title->isVisible());
        QVERIFY(typeInto(title, QStringLiteral("Director")));
        QQuickItem* clear = TestSupport::findVisualItem(root, QStringLiteral("cancelButton"));
        QTRY_VERIFY(clear->isEnabled());

        QVERIFY(TestSupport::clickItem(clear));

        QCOMPARE(title->property("text").toString(), QString());
        QVERIFY(!tab->hasInputData());
        QVERIFY(!clear->isEnabled());
        QVERIFY(TestSupport::requestsNamed(QStringLiteral("contacts.add")).isEmpty());
        delete tab.data();
    }

    // Beside a phone the three calls, beside the e-mail address Email; none while editing.
    void actionButtonsInViewModeOnly()
    {
        CardWindow w(callingConfiguration(), CommunicationSession::Chat, false, kCallFeatures);
        giveNumbers(w);
        TestSupport::QtWarningCollector warnings;
        QVERIFY(w.open());
        const QStringList calls{"callAction", "qorxCallAction", "videoCallAction"};
        QTRY_COMPARE(shownActions(w, kWorkPhoneField), calls);
        QCOMPARE(shownActions(w, kMobilePhoneField), calls);
        QCOMPARE(shownActions(w, kEmailField), QStringList{"emailAction"});
        QCOMPARE(shownActions(w, kFirstNameField), QStringList());
        // The pane stands beside the conversation's own chat.
        QCOMPARE(shownActions(w, kImAddressField), QStringList());

        QVERIFY(TestSupport::clickItem(w.item(QStringLiteral("editButton"))));
        QCOMPARE(w.card->getMode(), 3);
        for (int type : {kWorkPhoneField, kMobilePhoneField, kEmailField, kImAddressField})
            QTRY_COMPARE(shownActions(w, type), QStringList());

        QVERIFY(TestSupport::clickItem(w.item(QStringLiteral("cancelButton"))));
        QTRY_COMPARE(shownActions(w, kMobilePhoneField), calls);
        QCOMPARE(warnings.lines(), QStringList());
    }

    // A press runs the card's action; a call goes to the number of its own row.
    void actionButtonRunsTheAction_data()
    {
        QTest::addColumn<int>("fieldType");
        QTest::addColumn<QString>("button");
        QTest::addColumn<int>("actionId");
        // The number's contact property, 0 for none.
        QTest::addColumn<int>("propertyType");
        QTest::newRow("call the work phone") << kWorkPhoneField << "callAction" << 4 << 20;
        QTest::newRow("call the mobile phone") << kMobilePhoneField << "callAction" << 4 << 21;
        QTest::newRow("video call the mobile phone") << kMobilePhoneField << "videoCallAction" << 5 << 21;
        QTest::newRow("call the work phone from another device") << kWorkPhoneField << "qorxCallAction" << 6 << 20;
        QTest::newRow("email") << kEmailField << "emailAction" << 12 << 0;
    }
    void actionButtonRunsTheAction()
    {
        QFETCH(int, fieldType);
        QFETCH(QString, button);
        QFETCH(int, actionId);
        QFETCH(int, propertyType);
        CardWindow w(callingConfiguration(), CommunicationSession::Chat, false, kCallFeatures);
        giveNumbers(w);
        QVERIFY(w.open());
        QQuickItem* pressed = nullptr;
        QTRY_VERIFY((pressed = TestSupport::findVisualItem(cardField(w.root(), fieldType), button))
                    && pressed->isVisible() && pressed->isEnabled());

        QVERIFY(TestSupport::clickItem(pressed));

        const auto triggered = TestSupport::requestsNamed(QStringLiteral("action.trigger"));
        QCOMPARE(triggered.size(), 1);
        QCOMPARE(triggered.first().value(QStringLiteral("id")).toInt(), actionId);
        QCOMPARE(triggered.first().value(QStringLiteral("propertyType")).toInt(), propertyType);
        const auto calls = TestSupport::requestsNamed(QStringLiteral("comms.createCall"));
        QCOMPARE(calls.size(), propertyType ? 1 : 0);
        if (propertyType)
            QCOMPARE(calls.first().value(QStringLiteral("key")).toInt(), propertyType);
    }

    // Chat by IM address is offered where the conversation does not show that chat beside
    // the card, and a press runs it.
    void imChatBesideTheImAddress_data()
    {
        QTest::addColumn<uint>("state");
        QTest::addColumn<bool>("cloudService");
        QTest::addColumn<bool>("offered");
        QTest::newRow("chat with the pane") << uint(CommunicationSession::Chat) << false << false;
        QTest::newRow("cloud-service chat with the pane") << uint(CommunicationSession::Chat) << true << true;
        QTest::newRow("card alone, no pane") << uint(CommunicationSession::None) << false << true;
    }
    void imChatBesideTheImAddress()
    {
        QFETCH(uint, state);
        QFETCH(bool, cloudService);
        QFETCH(bool, offered);
        CardWindow w(callingConfiguration(), state, cloudService, kCallFeatures);
        giveNumbers(w);
        QVERIFY(w.open());
        // The e-mail row's button shows the card's actions are in place.
        QTRY_COMPARE(shownActions(w, kEmailField), QStringList{"emailAction"});
        QCOMPARE(shownActions(w, kImAddressField), offered ? QStringList{"imChatAction"} : QStringList());
        if (!offered)
            return;

        QVERIFY(TestSupport::clickItem(TestSupport::findVisualItem(cardField(w.root(), kImAddressField),
                                                                   QStringLiteral("imChatAction"))));

        const auto triggered = TestSupport::requestsNamed(QStringLiteral("action.trigger"));
        QCOMPARE(triggered.size(), 1);
        QCOMPARE(triggered.first().value(QStringLiteral("id")).toInt(), 36);
    }

    // In the cloud-service run mode the cloud e-mail address offers that service's chat.
    void cloudChatBesideTheCloudEmail()
    {
        CardWindow w(callingConfiguration(), CommunicationSession::Chat, false, kCallFeatures);
        // A contact of the cloud service alone: a cloud id and no IM address.
        w.contact->setProperty(Properties::PluvoGuid, QStringLiteral("guid-dora"));
        w.contact->setProperty(Properties::Jid, QString());
        w.contact->setProperty(Properties::PluvoEmail, kEmail);
        TestSupport::RunModeGuard cloudRunMode(2);
        QVERIFY(w.open());
        QTRY_COMPARE(shownActions(w, kCloudEmailField), QStringList{"cloudChatAction"});

        QVERIFY(TestSupport::clickItem(TestSupport::findVisualItem(cardField(w.root(), kCloudEmailField),
                                                                   QStringLiteral("cloudChatAction"))));

        const auto triggered = TestSupport::requestsNamed(QStringLiteral("action.trigger"));
        QCOMPARE(triggered.size(), 1);
        QCOMPARE(triggered.first().value(QStringLiteral("id")).toInt(), 35);
    }

private:
    std::unique_ptr<TestSupport::WindowEnvironment> m_Environment;
};

QTEST_MAIN(TestContactCardView)

#include "tst_contact_card_view.moc"
