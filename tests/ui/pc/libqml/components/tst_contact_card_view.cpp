// The contact card as the conversation window shows it: in a conversation's information pane
// and as the New Contact creation tab, driven through the footer's buttons.
#include "Models/creation_ui_modes.h"
#include "Utils/communication_session_ui_data.h"
#include "Utils/contact_card_data.h"
#include "Utils/creation_ui_data.h"

#include <communications_window_fixture.h>
#include <conversation_fixture.h>
#include <creation_fixture.h>
#include <log_capture.h>
#include <main_window_fixture.h>
#include <message_boxes.h>
#include <qt_warnings.h>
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

using Modes = Zelq::Utils::ContactCardModes;
using Utils::CommsUIDefs;
using Utils::ContactCardData;
using Zelq::Contacts::Properties;
using Zelq::Controllers::CommunicationSession;

namespace {
const QString kPeer = QStringLiteral("dora.quill@kestrov.invalid");
const QString kPeerName = QStringLiteral("Dora Quill");

QMap<int, QVariant> configuration(const QString& directorySync)
{
    return {{Zelq::Configuration::KContactListActions, true}, {Zelq::Configuration::KDirectorySync, directorySync}};
}

// The card of a conversation with a stored contact, shown in its window's information pane.
class CardWindow
{
public:
    explicit CardWindow(const QString& directorySync) : f(configuration(directorySync))
    {
        contact = TestSupport::addCreationContact(f.session(), kPeer, kPeerName);
        CommunicationSession* conversation = f.conversation(kPeer, CommunicationSession::Chat);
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
        (*window)->show();
        return QTest::qWaitForWindowExposed((*window).window.data());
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
        QVERIFY(!w.shown(QStringLiteral("newContactHeader")));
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

    // A directory match for the shown contact offers Import; it asks, and Overwrite fills
    // the contact.
    void importFromTheFooter()
    {
        CardWindow w(QStringLiteral("manual"));
        // A click beside the button must fail the test, not wait on a modal question.
        TestSupport::UserSettingGuard askFirst(w.f.session(), 35);
        askFirst.set(false);
        TestSupport::simService()->setSyncResult(kPeer, {{"5", "Dora"}, {"15", "Director"}}, false);
        QVERIFY(w.open());
        QTRY_VERIFY(w.shown(QStringLiteral("importButton")));
        QCOMPARE(w.item(QStringLiteral("importButton"))->property("text").toString(), QStringLiteral("Import"));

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

private:
    std::unique_ptr<TestSupport::WindowEnvironment> m_Environment;
};

QTEST_MAIN(TestContactCardView)

#include "tst_contact_card_view.moc"
