/*
 * Drives the login helper's message boxes and proxy dialog through a simulated service and checks
 * what they show and what their answers lead to. A test has the simulation or the helper report an
 * event, answers the window that appears, then reads the recorded requests, the emitted signals or
 * the filled authenticators. A proxy request does not return until its dialog closes, so the
 * answer is queued on a timer before the request is made; message boxes are awaited by polling
 * instead. The service is one shared instance, while client and helper are made anew for each run.
 */
#include "Dialogs/message_window.h"
#include "Dialogs/simple_credentials_dialog.h"
#include "Utils/login_ui_helper.h"
#include "zulk_application.h"
#include <test_main.h>

#include <Zelq/Client.h>
#include <Zelq/LoginHandler.h>
#include <Zelq/Models/IdPListModel.h>
#include <Zelq/NetworkProxy/ProxyInitializer.h>
#include <Zelq/NetworkProxy/SessionProxyFactory.h>
#include <Zelq/Simulation/Service.h>

#include <QApplication>
#include <QAuthenticator>
#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTimer>

#include <message_boxes.h>
#include <sim_part.h>

using Zelq::Simulation::Service;

using TestSupport::buttonTexts;
using TestSupport::deleteMessageBoxes;
using TestSupport::messageBoxes;
using TestSupport::ShownBoxes;

namespace {

// Names of the recorded requests in the order the service lists them; an entry without a "what"
// value gives an empty string.
QStringList requestNames()
{
    QStringList names;
    for (const QVariant& r : Service::instance()->requests())
        names.append(r.toMap().value(QStringLiteral("what")).toString());
    return names;
}

} // namespace

class TestLoginUiHelper : public QObject
{
    Q_OBJECT

private slots:
    // QtTest calls this before each data row as well as each plain test. The helper is built on
    // the client's login handler, so the client has to exist first.
    void init()
    {
        Service::instance()->reset();
        m_Client = new Zelq::Client(nullptr, nullptr);
        m_Helper = new Utils::LoginUiHelper(m_Client->getLoginHandler());
    }

    // Also runs after a failed check, so a box that a test left open does not count in the next
    // one. The helper goes before the client because it was given the client's login handler.
    void cleanup()
    {
        delete m_Helper;
        delete m_Client;
        deleteMessageBoxes();
    }

    void discoveryFailureBox_data()
    {
        QTest::addColumn<bool>("branded");
        QTest::addColumn<bool>("codeIncorrect");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("buttons");
        QTest::addColumn<QString>("clicked");
        // Left empty in rows where the click should lead to neither of the two requests.
        QTest::addColumn<QString>("request");

        const QString codeText = QStringLiteral("Incorrect access code. Please try again.");
        const QString serverText =
            QStringLiteral("Error occurred while connecting to server.\nPlease try again later.");
        const QStringList ok{QStringLiteral("OK")};
        // Compared with sorted button texts, so this list is alphabetical and says nothing about
        // the order on screen.
        const QStringList branded{QStringLiteral("Exit"), QStringLiteral("Retry")};
        QTest::newRow("plain, code") << false << true << codeText << ok << "OK" << "";
        QTest::newRow("plain, server") << false << false << serverText << ok << "OK" << "";
        QTest::newRow("branded, code, retry")
            << true << true << codeText << branded << "Retry" << "loginHandler.startBamDiscovery";
        QTest::newRow("branded, server, exit")
            << true << false << serverText << branded << "Exit" << "loginHandler.exitClient";
    }

    void discoveryFailureBox()
    {
        QFETCH(bool, branded);
        QFETCH(bool, codeIncorrect);
        QFETCH(QString, text);
        QFETCH(QStringList, buttons);
        QFETCH(QString, clicked);
        QFETCH(QString, request);

        // Set before the failure is triggered, because the buttons of the resulting box depend on
        // it: OK alone, or Exit and Retry.
        TestSupport::simSignIn().setAccessCodeBranded(branded);
        TestSupport::simSignIn().failBamDiscovery(codeIncorrect);
        QTRY_COMPARE(messageBoxes(ShownBoxes).size(), 1);
        const QList<Dialogs::MessageWindow*> boxes = messageBoxes(ShownBoxes);
        QCOMPARE(boxes.first()->text(), text);
        QCOMPARE(buttonTexts(boxes.first(), TestSupport::SortedTexts), buttons);

        // If no button carries the expected text, nothing is clicked and the wait for the box to
        // disappear fails.
        for (QAbstractButton* b : boxes.first()->buttonBox()->buttons())
            if (b->text() == clicked)
                b->click();
        QTRY_VERIFY(messageBoxes(ShownBoxes).isEmpty());
        const QStringList names = requestNames();
        // Both names are checked in every row, so a row also proves that the other request was not
        // made. With an empty request neither may appear.
        QCOMPARE(names.contains(QStringLiteral("loginHandler.startBamDiscovery")),
                 request == QLatin1String("loginHandler.startBamDiscovery"));
        QCOMPARE(names.contains(QStringLiteral("loginHandler.exitClient")),
                 request == QLatin1String("loginHandler.exitClient"));
        // A retry chosen by the user has to run with silent off. Reading the last entry relies on
        // the discovery being the latest request.
        if (request == QLatin1String("loginHandler.startBamDiscovery"))
            QCOMPARE(Service::instance()->requests().last().toMap().value("args").toMap()
                         .value("silent").toBool(),
                     false);
    }

    // Two requests for the same proxy overlap here: the first opens the dialog and waits, the
    // second arrives while it is open. One answer has to serve the first request alone.
    void proxyCredentials()
    {
        // The proxy factory is reached through the initializer, so this call has to come before
        // the factory is fetched.
        m_Client->createProxyInitializer();
        Zelq::NetworkProxy::SessionProxyFactory* factory =
            m_Client->getProxyInitializer()->getProxyFactory();
        // Without this connection the user name typed in the dialog would not be expected in the
        // factory at the end of the test.
        m_Helper->connectSessionProxyFactory(factory);
        QSignalSpy provided(m_Helper, &Utils::LoginUiHelper::proxyAuthenticationProvided);

        // Doubles as the index of the authenticator that the first request adds. If 0 were present
        // before, the first request's is at 0 and the nested one's at 1, so taking the last entry
        // would pick the wrong one.
        const int before = Service::instance()->proxyAuthenticators().size();
        // The dialog runs its own loop inside the request: answer it from a timer.
        QAuthenticator* second = nullptr;
        bool sameDialog = false;
        QString text;
        QTimer::singleShot(0, this, [&] {
            // Without a dialog there is nothing to answer; second then stays null and the check
            // after the request reports it.
            Dialogs::SimpleCredentialsDialog* dialog = m_Helper->proxyCredentialsDialog();
            if (!dialog)
                return;
            // Copied now, because the dialog is closed by the time the text is compared.
            text = dialog->findChild<QLabel*>(QStringLiteral("titleLabel"))->text();
            // A second request only raises the open dialog.
            TestSupport::simSignIn().requireProxyAuth(QStringLiteral("proxy.example"), 8080);
            // Read right after the nested request, while its authenticator is still the newest.
            second = Service::instance()->lastProxyAuthenticator();
            sameDialog = m_Helper->proxyCredentialsDialog() == dialog;
            dialog->findChild<QLineEdit*>(QStringLiteral("usernameEdit"))->setText(QStringLiteral("alice"));
            dialog->findChild<QLineEdit*>(QStringLiteral("passwordEdit"))->setText(QStringLiteral("s3cret"));
            dialog->findChild<QPushButton*>(QStringLiteral("okButton"))->click();
        });
        TestSupport::simSignIn().requireProxyAuth(QStringLiteral("proxy.example"), 8080);
        // value() gives null for an index past the end, so a request that added nothing fails at
        // the next check instead of reading out of range.
        QAuthenticator* first = Service::instance()->proxyAuthenticators().value(before);
        QVERIFY(first);
        QVERIFY(second && second != first);
        QVERIFY(sameDialog);
        QCOMPARE(text,
                 QStringLiteral("Proxy authentication required for server: proxy.example:8080"));
        // Polled, since the dialog may disappear only in a later turn of the event loop.
        QTRY_VERIFY(!m_Helper->proxyCredentialsDialog());

        QCOMPARE(first->user(), QStringLiteral("alice"));
        QCOMPARE(first->password(), QStringLiteral("s3cret"));
        // The second request gets no credentials of its own, and the signal below is counted once
        // for both requests.
        QVERIFY(second->user().isEmpty());
        QCOMPARE(provided.count(), 1);
        // The third signal argument is the host, without the port.
        QCOMPARE(provided.first().at(2).toString(), QStringLiteral("proxy.example"));
        QCOMPARE(factory->userFor(QStringLiteral("proxy.example")), QStringLiteral("alice"));
    }

    // Ends the session from inside the dialog's own loop. The waiting request has to return, and
    // its authenticator has to stay without a user name.
    void sessionCloseAbortsProxyDialog()
    {
        QSignalSpy provided(m_Helper, &Utils::LoginUiHelper::proxyAuthenticationProvided);
        bool opened = false;
        QTimer::singleShot(0, this, [&] {
            // Stays false if no dialog came up, so the test cannot pass merely because there was
            // nothing to close.
            opened = m_Helper->proxyCredentialsDialog() != nullptr;
            emit m_Helper->sessionClosed();
        });
        TestSupport::simSignIn().requireProxyAuth(QStringLiteral("proxy.example"), 3128);
        QVERIFY(opened);
        QTRY_VERIFY(!m_Helper->proxyCredentialsDialog());
        // Closed by the session: two empty strings, once.
        QCOMPARE(provided.count(), 1);
        QVERIFY(provided.first().at(0).toString().isEmpty());
        QVERIFY(provided.first().at(1).toString().isEmpty());
        QVERIFY(Service::instance()->lastProxyAuthenticator()->user().isEmpty());
    }

    void authorizationFailed_data()
    {
        QTest::addColumn<bool>("token");
        // Passed as an int and cast to LoginState in the test; the row names tell which state each
        // number stands for.
        QTest::addColumn<int>("state");
        QTest::addColumn<bool>("expiredText");
        QTest::addColumn<bool>("reopens");
        QTest::newRow("token, signed out") << true << 5 << true << true;
        QTest::newRow("token, signing in") << true << 6 << true << false;
        QTest::newRow("password, signed out") << false << 5 << false << true;
        QTest::newRow("password, initializing") << false << 1 << false << false;
    }

    // The two expectations vary independently: the token flag picks the text of the box, and the
    // state decides whether the provider's page opens once the box is confirmed. Both signed-out
    // rows reopen it, the other two do not.
    void authorizationFailed()
    {
        QFETCH(bool, token);
        QFETCH(int, state);
        QFETCH(bool, expiredText);
        QFETCH(bool, reopens);

        TestSupport::simSignIn().setLongLivedToken(token);
        Zelq::LoginHandler* handler = m_Client->getLoginHandler();
        Zelq::Models::IdPListModel* model = handler->getIdPListModel();
        // A single entry, so that a reopening shows as exactly one openUrl signal.
        model->setEntries({{Zelq::Models::IdPListModel::Okta, QUrl("https://idp.example/")}});
        QSignalSpy opened(model, &Zelq::Models::IdPListModel::openUrl);

        m_Helper->onAuthorizationFailed();
        handler->setLoginState(static_cast<Zelq::LoginHandler::LoginState>(state));
        // The failure was reported before the state was set, and the box may come up in a later
        // turn of the event loop, hence the polling.
        QTRY_COMPARE(messageBoxes(ShownBoxes).size(), 1);
        Dialogs::MessageWindow* box = messageBoxes(ShownBoxes).first();
        if (expiredText)
            QCOMPARE(box->text(), Utils::LoginUiHelper::getSessionExpiredText());
        else
            QVERIFY(box->text().startsWith(QStringLiteral("You have been signed out.")));
        box->buttonBox()->button(QDialogButtonBox::Ok)->click();
        QTRY_VERIFY(messageBoxes(ShownBoxes).isEmpty());
        // Compared only after the box is gone, so that whatever its OK button sets off is
        // included.
        QCOMPARE(opened.count(), reopens ? 1 : 0);
    }

private:
    Zelq::Client* m_Client = nullptr;
    Utils::LoginUiHelper* m_Helper = nullptr;
};

KC_OFFSCREEN_TEST_MAIN(TestLoginUiHelper, ZULKApplication, Made)

#include "tst_login_ui_helper.moc"
