// The groups, conversations and executive sections on the main window's own menu bar, used
// with the mouse as the user uses them.
#include <main_window_fixture.h>

#include "Utils/communication_session_ui_data.h"
#include "Utils/communications_window_manager.h"
#include "libqml/components/main_window.h"

#include <menu_bar_view.h>
#include <sim_requests.h>
#include <sim_session.h>

#include <Zelq/Configuration/ConfigKey.h>
#include <Zelq/Contacts/Contacts.h>
#include <Zelq/Contacts/IContact.h>
#include <Zelq/Controllers/CommsSessionController.h>
#include <Zelq/Controllers/CommunicationSession.h>
#include <Zelq/MediaEngine/CallBasePtr.h>
#include <Zelq/MediaEngine/CallControllerBase.h>

#include <QTest>
#include <sim_part.h>

using TestSupport::requestsNamed;
using TestSupport::simService;
using Zelq::MediaEngine::CallBasePtr;

namespace {

// The seed's groups in their order and its two executives (platform/zelq/tests/seeds).
const QStringList kSeedGroups = {QStringLiteral("Product Team"), QStringLiteral("Customer Care"),
                                 QStringLiteral("Engineering"),  QStringLiteral("Field Sales"),
                                 QStringLiteral("Suppliers"),    QStringLiteral("Book Club")};
const QString kElsa = QStringLiteral("Elsa Nettlecombe");
const QString kSven = QStringLiteral("Sven Jorvane");
const QString kElsaJid = QStringLiteral("elsa.nettlecombe@kestrov.invalid");

} // namespace

class TestMenuBarSectionItems : public QObject
{
    Q_OBJECT

    static bool showWindow(QML::MainWindow* window)
    {
        if (!window->activate())
            return false;
        window->show();
        return QTest::qWaitForWindowExposed(window);
    }

private slots:
    // The Groups sub-menu lists the groups in their order; Move Up on one of them moves it
    // above the group before it at once.
    void groupsInTheContactsMenu()
    {
        TestSupport::MainWindowFixture fixture;
        QML::MainWindow* window = fixture.make();
        QVERIFY(showWindow(window));
        TestSupport::MenuBarView view(window);
        QVERIFY(view.open({QStringLiteral("Contacts"), QStringLiteral("Groups")}));
        QTRY_COMPARE(view.shownTexts(), kSeedGroups);

        simService()->clearRequests();
        QVERIFY(view.choose({QStringLiteral("Contacts"), QStringLiteral("Groups"), QStringLiteral("Engineering")},
                            QStringLiteral("Move Up")));
        QTRY_COMPARE(requestsNamed(QStringLiteral("contacts.moveGroup")).size(), 1);
        const QStringList moved = {QStringLiteral("Product Team"), QStringLiteral("Engineering"),
                                   QStringLiteral("Customer Care"), QStringLiteral("Field Sales"),
                                   QStringLiteral("Suppliers"),    QStringLiteral("Book Club")};
        QVERIFY(view.open({QStringLiteral("Contacts"), QStringLiteral("Groups")}));
        QTRY_COMPARE(view.shownTexts(), moved);
    }

    // During a call the Conversations menu reads "Active communications" over the call's
    // entry, titled with its tab title; without one it reads "No active communications".
    void activeCommunicationsDuringACall()
    {
        TestSupport::MainWindowFixture fixture({{Zelq::Configuration::KAudioCallsEnabled, true}});
        QML::MainWindow* window = fixture.make();
        QVERIFY(showWindow(window));
        TestSupport::MenuBarView view(window);
        QVERIFY(view.open({QStringLiteral("Communications")}));
        QTRY_VERIFY(view.isShown(QStringLiteral("No active communications")));
        QVERIFY(view.close());

        Zelq::MediaEngine::CallControllerBase* calls = fixture.session()->callController();
        TestSupport::simCalls().incomingCall(QStringLiteral("hugo.harrowby@kestrov.invalid"));
        QTRY_VERIFY(calls->getUnansweredIncomingCall());
        CallBasePtr* call = calls->getUnansweredIncomingCall();
        call->accept();
        QTRY_COMPARE(call->getCallState(), int(CallBasePtr::Connected));
        Zelq::Controllers::CommunicationSession* conv =
            fixture.session()->commsSessionController()->getSession(call);
        QVERIFY(conv);
        Utils::CommunicationSessionUiData* uiData = nullptr;
        QTRY_VERIFY((uiData = fixture.comms()->getUiData(conv)) != nullptr);
        const QString title = uiData->getTitle();
        QVERIFY(!title.isEmpty());
        QVERIFY(view.open({QStringLiteral("Communications")}));
        QTRY_VERIFY(view.isShown(QStringLiteral("Active communications")) && view.isShown(title));
        QVERIFY(!view.isShown(QStringLiteral("No active communications")));
    }

    // With the assistant's menu switched on and two executives, "Call As:" lists them;
    // choosing one makes it the window's executive and checks only it.
    void callAsAnExecutive()
    {
        TestSupport::MainWindowFixture fixture({{Zelq::Configuration::KExecutiveAssistant, true}});
        QML::MainWindow* window = fixture.make();
        QVERIFY(showWindow(window));
        TestSupport::MenuBarView view(window);
        const QStringList path = {QStringLiteral("Calls"), QStringLiteral("Executive Assistant")};
        // The sub-menu comes with the second executive.
        QVERIFY(view.open({QStringLiteral("Calls")}));
        QTRY_VERIFY(view.isShown(path.last()));
        QVERIFY(view.open(path));
        QTRY_VERIFY(view.isShown(kSven));
        QCOMPARE(view.shownTexts(), (QStringList{QStringLiteral("Call As:"), kElsa, kSven}));
        QVERIFY(!view.isChecked(kElsa));
        QVERIFY(!view.isChecked(kSven));

        QVERIFY(view.click(kSven));
        const Zelq::Utils::SharedPointer<Zelq::Contacts::IContact> sven =
            fixture.session()->contactsManager()->getContactByJid(QStringLiteral("sven.jorvane@kestrov.invalid"));
        QVERIFY(sven);
        QTRY_COMPARE(window->property("executiveCallContact").value<QObject*>(), static_cast<QObject*>(sven.Ptr()));
        QVERIFY(view.open(path));
        QTRY_VERIFY(view.isChecked(kSven));
        QVERIFY(!view.isChecked(kElsa));

        QVERIFY(view.click(kElsa));
        QTRY_COMPARE(window->property("executiveCallContact").value<QObject*>(),
                     static_cast<QObject*>(fixture.session()->contactsManager()->getContactByJid(kElsaJid).Ptr()));
        QVERIFY(view.open(path));
        QTRY_VERIFY(view.isChecked(kElsa));
        QVERIFY(!view.isChecked(kSven));

        // One executive leaves nobody to choose between.
        TestSupport::simSession().setExecutives({QStringLiteral("sven.jorvane@kestrov.invalid")});
        QVERIFY(view.open({QStringLiteral("Calls")}));
        QTRY_VERIFY(!view.isShown(QStringLiteral("Executive Assistant")));
    }
};

KC_MAIN_WINDOW_TEST_MAIN(TestMenuBarSectionItems)
#include "tst_menu_bar_section_items.moc"
