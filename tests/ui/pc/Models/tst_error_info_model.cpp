/*
 * Checks which error rows the model holds, in what order and with what texts, as simulated
 * services change state. A case builds a ConfiguredSession from a config map, makes a model on its
 * session, then changes the simulated status, sub-sessions or sign-in and reads the rows back. Two
 * kinds of row are told apart: those computed from current state at each reconciliation, and those
 * raised by a signal or slot, which the next reconciliation drops. Simulated state, pinned time
 * and stored settings are shared by the process, so guards put settings back and the fixture is
 * declared before the model that uses its session.
 */
#include "zulk_application.h"
#include <test_main.h>

#include "Dialogs/message_window.h"
#include "Models/error_info_model.h"

#include <configured_session.h>
#include <log_capture.h>
#include <pinned_now.h>
#include <user_setting_guard.h>

#include <Zelq/Configuration/ConfigKey.h>
#include <Zelq/Sessions/SubSession.h>
#include <Zelq/Setting/Settings.h>

#include <QAbstractItemModelTester>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <sim_part.h>

using Model = Models::ErrorInfoModel;
using Zelq::Sessions::SubSession;
using Config = QMap<int, QVariant>;
using TestSupport::ConfiguredSession;
using TestSupport::UserSettingGuard;
namespace Key = Zelq::Configuration;

namespace {
// Titles in the model's own row order, which is the order of raising and can differ from that of
// getCurrentErrors().
QStringList titles(const Model& model)
{
    QStringList out;
    for (int row = 0; row < model.rowCount(); ++row)
        out << model.data(model.index(row), Qt::DisplayRole).toString();
    return out;
}

Zelq::Simulation::Service* sim() { return TestSupport::simService(); }

// Drives one reconciliation through an unrelated sub-session change.
void reconcile()
{
    // Leaves SIP at Connected whatever state a case had set before, so the pass adds no calls row
    // of its own.
    TestSupport::simSession().setSubSessionState(SubSession::SIP, SubSession::Connecting);
    TestSupport::simSession().setSubSessionState(SubSession::SIP, SubSession::Connected);
}

} // namespace

using Steps = QList<QPair<int, int>>; // (sub-session type, state)
// QFETCH and addColumn carry these types in a QVariant, which needs the declaration. The aliases
// are needed too: the comma inside QPair or QMap would split the macro's argument.
Q_DECLARE_METATYPE(Steps)
Q_DECLARE_METATYPE(Config)

class TestErrorInfoModel : public QObject
{
    Q_OBJECT

    std::unique_ptr<Zelq::Client> m_Client;

private slots:
    // The three settings types are registered so that QSignalSpy can record them as arguments of
    // settingsActivated. The client is made once, before the first fixture, and outlives all the
    // cases.
    void initTestCase()
    {
        qRegisterMetaType<Utils::Settings::SettingsPageType::Value>();
        qRegisterMetaType<Utils::Settings::SettingsSectionType::Value>();
        qRegisterMetaType<Utils::Settings::SettingsItemTextId::Value>();
        m_Client = std::make_unique<Zelq::Client>(nullptr, nullptr);
    }
    void cleanupTestCase() { m_Client.reset(); }

    void reconciliation_data()
    {
        // The steps are applied in order after the model is made; expected lists the titles in the
        // order of getCurrentErrors(), not in the order the steps raise them.
        QTest::addColumn<Config>("config");
        QTest::addColumn<Steps>("steps");
        QTest::addColumn<bool>("offline");
        QTest::addColumn<QStringList>("expected");

        const QString chat = QStringLiteral("Chat unavailable");
        const QString calls = QStringLiteral("Calls unavailable");
        const QString emergency = QStringLiteral("Emergency calls unavailable");
        const QString someEvents = QStringLiteral("Some events are unavailable");
        const QString fromPhone = QStringLiteral("Call from phone unavailable");
        // The second number of a step is the state. For chat, 0 and 5 raise the row while 2 and 3
        // do not; for calls, 0 and 4 raise it.
        const int X = SubSession::XMPP, S = SubSession::SIP, Q = SubSession::Qorx;

        QTest::newRow("all connected") << Config() << Steps{{X, 3}} << false << QStringList();
        QTest::newRow("chat down") << Config() << Steps{{X, 0}} << false << QStringList{chat};
        // The second step has to take away the row that the first one raised.
        QTest::newRow("chat down, back up") << Config() << Steps{{X, 0}, {X, 3}} << false << QStringList();
        QTest::newRow("chat connecting counts as up") << Config() << Steps{{X, 2}} << false << QStringList();
        // The same step as in the chat down case gives no row here, so offline mode alone
        // suppresses it.
        QTest::newRow("chat down, offline mode") << Config() << Steps{{X, 0}} << true << QStringList();
        QTest::newRow("chat reconnecting, calls disconnecting")
            << Config() << Steps{{X, 5}, {S, 4}} << false << QStringList{chat, calls};
        // Chat at state 2 raises nothing itself; the step is there only to start a reconciliation,
        // which then finds the emergency row from the configuration.
        QTest::newRow("emergency calls unsupported")
            << Config{{Key::KEmergencyCallsWarning, true}} << Steps{{X, 2}} << false << QStringList{emergency};
        // The supported flag wins over the warning flag, so with both set there is no row.
        QTest::newRow("emergency calls supported")
            << Config{{Key::KEmergencyCallsWarning, true}, {Key::KEmergencyCallsSupported, true}} << Steps{{X, 2}}
            << false << QStringList();
        // The text of the services row depends on the configuration: KCallSettings gives the
        // events text, KOtherDeviceCalls the call from phone text.
        QTest::newRow("services down with call settings")
            << Config{{Key::KCallSettings, true}} << Steps{{Q, 0}} << false << QStringList{someEvents};
        QTest::newRow("services down with calls from phone")
            << Config{{Key::KOtherDeviceCalls, true}} << Steps{{Q, 4}} << false << QStringList{fromPhone};
        // Raised as calls, chat, services, but expected as services, chat, calls, emergency: the
        // result follows a fixed order and not that of the steps.
        QTest::newRow("services first, then chat, calls, emergency")
            << Config{{Key::KCallSettings, true}, {Key::KEmergencyCallsWarning, true}}
            << Steps{{S, 0}, {X, 0}, {Q, 0}} << false << QStringList{someEvents, chat, calls, emergency};
    }
    void reconciliation()
    {
        QFETCH(Config, config);
        QFETCH(Steps, steps);
        QFETCH(bool, offline);
        QFETCH(QStringList, expected);

        ConfiguredSession fixture(config, {QStringLiteral("presence")});
        QVERIFY(fixture.session());
        // Set before the model is made, so the model starts in the wanted mode.
        TestSupport::simStatus().setOfflineMode(offline);
        Model model(fixture.session());
        // Checks the model's signals and indexes at each change while the steps run, and reports a
        // broken rule as a test failure.
        QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
        for (const auto& step : steps)
            TestSupport::simSession().setSubSessionState(step.first, step.second);
        QStringList current;
        for (const Model::ErrorInfo& row : model.getCurrentErrors())
            current << row.title;
        // Compared before expected is sorted below, because here the order counts.
        QCOMPARE(current, expected);
        // Rows that stay keep their place, so the strip holds the same rows in raising order.
        QStringList shown = titles(model);
        shown.sort();
        expected.sort();
        QCOMPARE(shown, expected);
    }

    void notOperatingChangesNothing()
    {
        ConfiguredSession fixture({});
        Model model(fixture.session());
        // In session state 9 the model refuses to reconcile, and in 12 it does so again. The log
        // capture starts after this change, so the message found belongs to the sub-session
        // change.
        TestSupport::simStatus().setSessionState(9);
        TestSupport::LogCapture log;
        TestSupport::simSession().setSubSessionState(SubSession::XMPP, SubSession::None);
        QCOMPARE(model.rowCount(), 0);
        QVERIFY(log.contains(QStringLiteral("Not operating. Returning.")));
        TestSupport::simStatus().setSessionState(12);
        // The chat state changed while the model was not operating. It is not lost, because a
        // reconciliation reads the current states and not the change that started it.
        reconcile();
        QCOMPARE(titles(model), QStringList{QStringLiteral("Chat unavailable")});
    }

    void reconnectionClearsNetworkRows()
    {
        ConfiguredSession fixture({{Key::KCallSettings, true}});
        Model model(fixture.session());
        // Gives the directory row. With services, chat and calls down as well, that makes the four
        // rows counted below.
        TestSupport::simStatus().failLdapAuth(false);
        TestSupport::simSession().setSubSessionState(SubSession::Qorx, SubSession::None);
        TestSupport::simSession().setSubSessionState(SubSession::XMPP, SubSession::None);
        TestSupport::simSession().setSubSessionState(SubSession::SIP, SubSession::None);
        QCOMPARE(model.rowCount(), 4);
        model.onSaveLongLiveTokenPermanentlyFailed(); // not network related: stays
        TestSupport::simSession().setReconnecting(true);
        // The four network rows go as soon as reconnecting starts, without waiting for a
        // sub-session change.
        QCOMPARE(titles(model), QStringList{QStringLiteral("Error saving login information.")});
        // This change starts a reconciliation, which also drops the row raised by the slot, so
        // nothing is left.
        TestSupport::simSession().setSubSessionState(SubSession::XMPP, SubSession::Initialized);
        QCOMPARE(model.rowCount(), 0); // nothing network related is computed while reconnecting
        TestSupport::simSession().setReconnecting(false);
        TestSupport::simSession().setSubSessionState(SubSession::XMPP, SubSession::None);
        // All four rows return from one chat change, since the directory failure and the other two
        // states were still held.
        QCOMPARE(model.rowCount(), 4);
    }

    void signalRaisedRowsGoWithTheNextReconciliation()
    {
        ConfiguredSession fixture({});
        Model model(fixture.session());
        // A progress report alone raises a row, with no reconciliation needed.
        TestSupport::simUpdates().downloadProgress(0, 100);
        QCOMPARE(titles(model), QStringList{QStringLiteral("Update download in progress...")});
        model.allowedToStartNewCommsSessionChanged(); // no enabler as sender: nothing
        model.automaticUpdateDownloadFailed(false);
        // The failed download adds a row beside the progress row and does not replace it.
        QCOMPARE(model.rowCount(), 2);
        reconcile();
        // Neither row is backed by a state that the reconciliation computes, so both go.
        QCOMPARE(model.rowCount(), 0);
        for (int i = 0; i < 2; ++i)
            if (auto* box = model.rowAt(i).messageWindow.data())
                box->close();
    }

    void texts_data()
    {
        // Each row asks for the texts of one id without raising it. hasMore says whether a
        // description is expected beside the title.
        QTest::addColumn<Config>("config");
        QTest::addColumn<int>("id");
        QTest::addColumn<QString>("title");
        QTest::addColumn<bool>("hasMore");

        QTest::newRow("calls") << Config() << int(Model::SIP) << "Calls unavailable" << true;
        QTest::newRow("cloud chat") << Config() << int(Model::Pluvo) << "Chat unavailable" << true;
        // Ids without texts must give an empty title and an empty description, not the texts of
        // another id.
        QTest::newRow("no texts 3") << Config() << int(Model::XMPPAndSIP) << "" << false;
        QTest::newRow("no texts 6") << Config() << int(Model::DNDActive) << "" << false;
        QTest::newRow("no texts 7") << Config() << int(Model::CallForwardActive) << "" << false;
        // With neither KCallSettings nor KOtherDeviceCalls set, the services row has no text at
        // all.
        QTest::newRow("services, neither 240 nor 418") << Config() << int(Model::Qorx) << "" << false;
        // With both settings on, the KCallSettings text wins.
        QTest::newRow("services, 240 first")
            << Config{{Key::KCallSettings, true}, {Key::KOtherDeviceCalls, true}} << int(Model::Qorx)
            << "Some events are unavailable" << true;
        QTest::newRow("call logs") << Config() << int(Model::QorxCallLogs) << "Error retrieving history" << true;
        // The title found by id differs from the one that ldapCredentialsErrorInfo() gives, which
        // directoryRows() checks.
        QTest::newRow("directory by id") << Config() << int(Model::LDAP) << "Corporate directory credential error" << true;
        QTest::newRow("outlook") << Config() << int(Model::Outlook) << "Outlook not detected" << true;
        QTest::newRow("read only") << Config() << int(Model::ReadOnlyContacts) << "Contact list version mismatch" << true;
        QTest::newRow("limit") << Config() << int(Model::CommsSessionLimit) << "No new communications allowed" << true;
        QTest::newRow("password") << Config() << int(Model::QorxCredentials) << "Password expires soon" << true;
        QTest::newRow("download error") << Config() << int(Model::AutomaticUpdateDownloadError) << "Update download failed." << true;
        QTest::newRow("plug-in") << Config() << int(Model::OutlookPlugin) << "" << false;
        QTest::newRow("integration") << Config() << int(Model::LyncComException) << "Skype for Business Integration Error" << true;
        QTest::newRow("extensions") << Config() << int(Model::ApiNotAvailable) << "Extensions unavailable" << true;
        QTest::newRow("reconfigure") << Config() << int(Model::AutoReconfigureAvailable) << "Configuration update is available." << true;
        QTest::newRow("runtime") << Config() << int(Model::PluginRequiredDotNetMismatchError) << "Plugin Integration Error" << true;
        // The configuration is empty and no token expiry is set, so there is no day count to word.
        QTest::newRow("token, none due") << Config() << int(Model::LongLiveTokenExpiring) << "" << false;
        QTest::newRow("save failed") << Config() << int(Model::LongLiveTokenPermanentSaveFailed) << "Error saving login information." << true;
        QTest::newRow("certificate") << Config() << int(Model::InternalCertificateExpiring) << "Client certificate expires soon" << true;
        QTest::newRow("emergency address") << Config() << int(Model::RedskyE911ServiceError) << "E911 Service Error" << true;
    }
    void texts()
    {
        QFETCH(Config, config);
        QFETCH(int, id);
        QFETCH(QString, title);
        QFETCH(bool, hasMore);
        ConfiguredSession fixture(config);
        Model model(fixture.session());
        // Only the id is filled in; setTexts() has to derive the rest from it and from the
        // configuration. The row is never added to the model.
        Model::ErrorInfo row;
        row.id = Model::Id(id);
        model.setTexts(row);
        QCOMPARE(row.title, title);
        QCOMPARE(!row.description.isEmpty(), hasMore);
    }

    void dayCountTexts_data()
    {
        // Both values are days left. For the token, 0 reads as today, 3 as in 3 days and -1 as
        // nothing due. For the password, -1 reads as expired, while 0 and 5 read as expiring soon.
        QTest::addColumn<int>("tokenDays");
        QTest::addColumn<int>("passwordDays");
        QTest::addColumn<QString>("token");
        QTest::addColumn<QString>("password");
        QTest::newRow("today, expired") << 0 << -1 << "Re-login required today." << "Password has expired";
        QTest::newRow("three days") << 3 << 0 << "Re-login required in 3 days." << "Password expires soon";
        QTest::newRow("none due") << -1 << 5 << "" << "Password expires soon";
    }
    void dayCountTexts()
    {
        QFETCH(int, tokenDays);
        QFETCH(int, passwordDays);
        QFETCH(QString, token);
        QFETCH(QString, password);
        ConfiguredSession fixture({{Key::KTokenExpiryNotice, true}});
        Model model(fixture.session());
        // Both expiries are set after the model is made, so setTexts() has to read the current
        // values.
        TestSupport::simStatus().expireTokenIn(tokenDays);
        TestSupport::simSignIn().passwordExpiresIn(passwordDays, true);
        Model::ErrorInfo row;
        row.id = Model::LongLiveTokenExpiring;
        model.setTexts(row);
        QCOMPARE(row.title, token);
        QVERIFY(row.description.isEmpty()); // no "More"
        row.id = Model::QorxCredentials;
        model.setTexts(row);
        QCOMPARE(row.title, password);
        // A single space is not empty, so unlike the token row this one counts as having more to
        // show, though it has no text of its own.
        QCOMPARE(row.description, QStringLiteral(" "));
        // A token that is due also raises its row in the model; with -1 there is no title to look
        // for.
        if (!token.isEmpty())
            QVERIFY(titles(model).contains(token));
    }

    // The two directory errors share an id but not their texts. The credentials error offers to
    // open the LDAP preferences, while the network error has no action.
    void directoryRows()
    {
        ConfiguredSession fixture({});
        Model model(fixture.session());
        const Model::ErrorInfo credentials = model.ldapCredentialsErrorInfo();
        QCOMPARE(credentials.title, QStringLiteral("Corporate Directory (LDAP) Error"));
        QCOMPARE(credentials.action, Model::OpenLdapPreferences);
        QVERIFY(credentials.description.startsWith(QStringLiteral("Your LDAP credentials seem to be unavailable")));
        const Model::ErrorInfo network = model.ldapNetworkErrorInfo();
        QCOMPARE(network.description, QStringLiteral("Can not connect to LDAP server."));
        QCOMPARE(network.action, Model::None);
    }

    void languageChangeKeepsTheRaisingTexts()
    {
        ConfiguredSession fixture({});
        Model model(fixture.session());
        // True raises the network variant of the directory row, false the credentials variant, as
        // moreOpensOneBoxAndItsAction() uses it.
        model.ldapQueryAuthenticationFailed(true);
        model.addDataById(Model::SIP, false);
        QSignalSpy changed(&model, &Model::dataChanged);
        QEvent change(QEvent::LanguageChange);
        // sendEvent() passes on the return value of the model's event handling, so the model must
        // report the language change as handled.
        QVERIFY(QCoreApplication::sendEvent(&model, &change));
        // One signal for each row. An empty role list means that any role may have changed, so
        // views read all of them again.
        QCOMPARE(changed.count(), 2);
        QCOMPARE(changed.at(0).at(0).toModelIndex().row(), 0);
        QCOMPARE(changed.at(0).at(2).value<QVector<int>>(), QVector<int>());
        // Texts looked up by id alone would give the credential title here. The row must keep the
        // network texts it was raised with.
        QCOMPARE(model.data(model.index(0), Qt::StatusTipRole).toString(),
                 QStringLiteral("Can not connect to LDAP server."));
        QCOMPARE(model.data(model.index(0), Qt::DisplayRole).toString(),
                 QStringLiteral("Corporate Directory (LDAP) Error"));
    }

    void passwordNoticeComesBackNextDay()
    {
        ConfiguredSession fixture({{Key::KPasswordWarningDays, 3}});
        // Half an hour before midnight, so that the clock can reach the next date in 40 minutes.
        // This shows that a dismissal lasts for the calendar day and not for 24 hours.
        TestSupport::PinnedNow pinned(QDateTime(QDate(2024, 3, 4), QTime(23, 30)));
        UserSettingGuard dismissal(fixture.session(), Zelq::Setting::LastNoticeDismissal);
        Model model(fixture.session());
        QSignalSpy update(&model, &Model::credentialUpdateSelected);
        QSignalSpy ignored(&model, &Model::pwdExpiryNotifyIgnored);

        // Three days left with three warning days: the limit itself already counts as due.
        TestSupport::simSignIn().passwordExpiresIn(3, true);
        QCOMPARE(titles(model), QStringList{QStringLiteral("Password expires soon")});
        QCOMPARE(model.data(model.index(0), Model::AllowIgnoreRole).toBool(), true);
        // For the password row, asking for more emits the days left and the flag, here 3 and true,
        // and opens no message box.
        model.showExtendedInfo(0);
        QCOMPARE(update.count(), 1);
        QCOMPARE(update.at(0), (QVariantList{3, true}));
        QVERIFY(!model.rowAt(0).messageWindow);

        // Ignoring removes the row at once and stores the dismissal, which is why that setting is
        // guarded above.
        model.infoIgnored(0);
        QCOMPARE(ignored.count(), 1);
        QCOMPARE(model.rowCount(), 0);
        // Neither the same expiry reported again nor a reconciliation may bring the row back on
        // the same day.
        TestSupport::simSignIn().passwordExpiresIn(3, true);
        reconcile();
        QCOMPARE(model.rowCount(), 0); // the same calendar day

        // Only the date has changed; the expiry is not reported again, so the row comes from the
        // reconciliation.
        sim()->setNow(QDateTime(QDate(2024, 3, 5), QTime(0, 10)));
        reconcile();
        QCOMPARE(titles(model), QStringList{QStringLiteral("Password expires soon")});
    }

    void passwordNoticeNeedsTheWarningDays()
    {
        ConfiguredSession fixture({{Key::KPasswordWarningDays, 2}});
        UserSettingGuard dismissal(fixture.session(), Zelq::Setting::LastNoticeDismissal);
        Model model(fixture.session());
        TestSupport::simSignIn().passwordExpiresIn(3, true);
        // Three days left is outside the two warning days, so there is no row yet.
        QCOMPARE(model.rowCount(), 0);
        // An expired password is below the limit as well, and gives the other title.
        TestSupport::simSignIn().passwordExpiresIn(-1, true);
        QCOMPARE(titles(model), QStringList{QStringLiteral("Password has expired")});
    }

    void certificateWarningFrequency_data()
    {
        // The fixture warns from 10 days before expiry and at most each 3 days. With 5 days left,
        // a warning 2 days ago holds the row back and one 7 days ago does not. With 30 days left
        // it is not due at all.
        QTest::addColumn<int>("daysLeft");
        QTest::addColumn<int>("lastWarningDaysAgo"); // -1: never
        QTest::addColumn<bool>("shown");
        QTest::newRow("never warned") << 5 << -1 << true;
        // A last warning on the same day does not hide the row, so it survives further
        // reconciliations that day.
        QTest::newRow("warned today") << 5 << 0 << true;
        QTest::newRow("warned two days ago") << 5 << 2 << false;
        QTest::newRow("warned a week ago") << 5 << 7 << true;
        QTest::newRow("not yet due") << 30 << -1 << false;
    }
    void certificateWarningFrequency()
    {
        QFETCH(int, daysLeft);
        QFETCH(int, lastWarningDaysAgo);
        QFETCH(bool, shown);
        const QDateTime now(QDate(2024, 6, 10), QTime(9, 0));
        // These settings are not tied to the fixture's session, so the value is saved and put back
        // by hand and not by a UserSettingGuard.
        Zelq::Setting::Settings application(1);
        const Zelq::Setting::SettingKey key(Zelq::Setting::LastCertExpiryWarning);
        const QVariant saved = application.value(key);
        // Puts the setting back even when a check returns early. An invalid saved value means that
        // the key was absent, so it is removed. Declared before the fixture and the model, it runs
        // after both are gone, and nothing can write the key again.
        struct Restore
        {
            Zelq::Setting::Settings& s;
            Zelq::Setting::SettingKey k;
            QVariant v;
            ~Restore() { v.isValid() ? s.setValue(k, v) : s.remove(k); }
        } restore{application, key, saved};
        // A missing key stands for never warned.
        if (lastWarningDaysAgo < 0)
            application.remove(key);
        else
            application.setValue(key, now.addDays(-lastWarningDaysAgo));

        ConfiguredSession fixture({{Key::KCertificateExpiryNotice, true},
                               {Key::KCertificateWarnBeforeDays, 10},
                               {Key::KCertificateWarnFrequencyDays, 3}});
        // Clock and expiry are set before the model is made, so its first look already sees both.
        TestSupport::PinnedNow pinned(now);
        TestSupport::simStatus().expireCertificateIn(daysLeft);
        Model model(fixture.session());
        reconcile();
        QCOMPARE(titles(model).contains(QStringLiteral("Client certificate expires soon")), shown);
        // Showing the warning also stores its time, from which the next one is counted. The pinned
        // clock makes the stored value exact.
        if (shown)
            QCOMPARE(application.value(key).toDateTime(), now);
    }

    void popupErrorsOpenEachNewRow()
    {
        ConfiguredSession fixture({});
        UserSettingGuard popups(fixture.session(), Zelq::Setting::EnablePopupErrors);
        // Switched on before the model exists, so that each row added below opens by itself.
        popups.set(true);
        Model model(fixture.session());
        QSignalSpy update(&model, &Model::credentialUpdateSelected);
        QSignalSpy reconfigure(&model, &Model::showConfigureUpdateDialog);
        model.addDataById(Model::SIP, false);
        // A QPointer, because the box is deleted along with its row and the check at the end needs
        // to see it become null.
        QPointer<Dialogs::MessageWindow> box = model.rowAt(0).messageWindow;
        QVERIFY(box);
        QTRY_VERIFY(box->isVisible());
        // The password row opens no box; its popup goes out as credentialUpdateSelected.
        model.addDataById(Model::QorxCredentials, true);
        model.onAutoReconfigureAvailable();
        QCOMPARE(update.count(), 1);
        QCOMPARE(reconfigure.count(), 2); // the popup and the slot's own "More"
        // Removing the row must also close and delete the box that it opened.
        model.removeData(Model::SIP);
        QTRY_VERIFY(!box);
    }

    void moreOpensOneBoxAndItsAction()
    {
        ConfiguredSession fixture({});
        Model model(fixture.session());
        // The signal has overloads, so the one with page, section and item has to be picked by its
        // argument types.
        QSignalSpy settings(&model, QOverload<Utils::Settings::SettingsPageType::Value,
                                              Utils::Settings::SettingsSectionType::Value,
                                              Utils::Settings::SettingsItemTextId::Value>::of(&Model::settingsActivated));
        model.ldapQueryAuthenticationFailed(false);
        model.addDataById(Model::LDAP, false); // already shown: nothing changes
        QCOMPARE(model.rowCount(), 1);
        // There is no row 5; an index out of range must be ignored without opening a box or
        // crashing.
        model.showExtendedInfo(5);
        model.showExtendedInfo(0);
        QPointer<Dialogs::MessageWindow> box = model.rowAt(0).messageWindow;
        QVERIFY(box);
        // A second request finds the box still open and must keep it, not put another on top.
        model.showExtendedInfo(0);
        QCOMPARE(model.rowAt(0).messageWindow.data(), box.data());
        QPushButton* ok = box->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok);
        QVERIFY(ok);
        // The box's OK button runs the row's action, which for the credentials variant asks for
        // the LDAP section of the advanced settings.
        ok->click();
        QCOMPARE(settings.count(), 1);
        QCOMPARE(settings.at(0), (QVariantList{QVariant::fromValue(Utils::Settings::SettingsPageType::Advanced),
                                               QVariant::fromValue(Utils::Settings::SettingsSectionType::Credentials),
                                               QVariant::fromValue(Utils::Settings::SettingsItemTextId::LDAPCredentials)}));
        // The fix signal removes the row directly, without a reconciliation.
        model.ldapQueryAuthenticationFixed();
        QCOMPARE(model.rowCount(), 0);
    }
};

KC_OFFSCREEN_TEST_MAIN(TestErrorInfoModel, ZULKApplication, Made)

#include "tst_error_info_model.moc"
