/*
 * Checks the credential rows of the Advanced settings page against a simulated service: which rows
 * are built, what they show, and what an edit sends and stores. A typical case prepares the
 * simulator or settings, opens an AppCallSession and builds a SettingsModel from it, so anything
 * the rows show at first must be in place by then. Rows are found by text id, and edits are judged
 * by the recorded requests, the credentialsChanged signal and the stored credentials. Guards are
 * declared first in a case and so destroyed last, after the session and model. The final case uses
 * the real window.
 */
#include "zulk_application.h"
#include <test_main.h>

#include <app_call_session.h>
#include <application_setting_guard.h>
#include <default_dm_url_guard.h>
#include <settings_page_selector.h>
#include <sim_credentials_guard.h>
#include <sim_part.h>
#include <sim_requests.h>
#include <variant_guard.h>
#include <visual_items.h>

#include "Utils/Settings/advanced_page_handler.h"
#include "Utils/Settings/settings_config.h"
#include "Utils/Settings/settings_credential_item.h"
#include "Utils/Settings/settings_item.h"
#include "Utils/Settings/settings_model.h"
#include "Utils/Settings/settings_page.h"
#include "Utils/Settings/settings_section.h"
#include "libqml/components/main_window.h"

#include <Zelq/Client.h>
#include <Zelq/Configuration/ConfigKey.h>
#include <Zelq/LoginHandler.h>
#include <Zelq/Sessions/SessionManagerBase.h>
#include <Zelq/Setting/SettingKey.h>
#include <Zelq/Setting/Settings.h>
#include <Zelq/Utils/Credentials/CredentialsManager.h>

#include <QQuickItem>
#include <QSignalSpy>
#include <QTest>

using namespace Utils::Settings;
using namespace Zelq::Configuration;
using TestSupport::AppCallSession;
using T = SettingsItemTextId;
using ConfigValues = QMap<int, QVariant>;
using Zelq::Utils::Credentials::CredentialsData;

namespace {

// initTestCase checks this pointer and its client once, so the tests below dereference both
// without checking again.
Zelq::Simulation::Service* sim() { return Zelq::Simulation::Service::instance(); }

// Takes the first Credentials section of the Advanced page. A missing page, a missing section and
// an empty section all give an empty list, so a comparison with an empty list does not tell them
// apart.
QList<SettingsItem*> credentialsRows(const SettingsModel& model)
{
    for (SettingsPage* page : model.getPages())
        if (page->getType() == SettingsPageType::Advanced)
            for (SettingsSection* section : page->getSections())
                if (section->getType() == SettingsSectionType::Credentials)
                    return section->getItems();
    return {};
}

// Keeps order and duplicates, so comparing the result checks the sequence and number of rows too:
// two URL rows give {DMUrl, DMUrl}.
QList<int> textIds(const QList<SettingsItem*>& rows)
{
    QList<int> ids;
    for (SettingsItem* row : rows)
        ids << row->getTextId();
    return ids;
}

// Returns the first match or null. Text ids are not unique in this section: DMUrl and
// PluvoUserName can each stand on two rows, and the second of a pair cannot be reached through
// here.
SettingsItem* row(const SettingsModel& model, T::Value textId)
{
    for (SettingsItem* item : credentialsRows(model))
        if (item->getTextId() == textId)
            return item;
    return nullptr;
}

// The cloud variant's old sign-in while it lives.
struct PluvoLegacyLogin
{
    explicit PluvoLegacyLogin(bool on) { Zelq::Setting::Settings::setUsePluvoLegacyLogin(on); }
    // Writes false whatever the switch was before, so the cases rely on it being off between them.
    ~PluvoLegacyLogin() { Zelq::Setting::Settings::setUsePluvoLegacyLogin(false); }
    // A copy's destructor would turn the switch off while the first object still needs it on.
    PluvoLegacyLogin(const PluvoLegacyLogin&) = delete;
    PluvoLegacyLogin& operator=(const PluvoLegacyLogin&) = delete;
};

// Reads through the session's credentials manager, so tests compare what is stored and not what a
// row displays. The call's own result is not examined; if it fills nothing in, the
// default-constructed data comes back.
CredentialsData storedLdap(Zelq::Sessions::SessionManagerBase* session)
{
    CredentialsData data;
    session->credentialsManager()->getCurrentCredentials(Zelq::Utils::Credentials::Ldap, data);
    return data;
}

} // namespace

Q_DECLARE_METATYPE(QList<int>)

// The Advanced page's Credentials section: the services' accounts, the directory credentials
// with "Remember password", the personal room's data and the cloud user name.
class TestAdvancedCredentials : public QObject
{
    Q_OBJECT

public:
    // Has to be set before the tests run. A failure in initTestCase makes QTest skip the test
    // functions, so none of them runs with a null application.
    ZULKApplication* app = nullptr;

private slots:
    void initTestCase()
    {
        QVERIFY(app && sim() && sim()->client());
    }

    // The order of the ids in "types" decides the order of the rows: {2, 0, 3, 1} gives Qorx, SIP,
    // the directory pair and XMPP, after the two URL rows.
    void rows_data()
    {
        QTest::addColumn<QVariantList>("types");
        QTest::addColumn<QString>("builtInUrl");
        QTest::addColumn<bool>("ldapInConfiguration");
        QTest::addColumn<QList<int>>("rows");
        // Two separate rows carry the same text id, hence the repeated entry.
        const QList<int> url{T::DMUrl, T::DMUrl};
        // Kind 3 yields two rows at once, the credentials and their "Remember password" box.
        const QList<int> ldap{T::LDAPCredentials, T::LDAPRememberPassword};
        QTest::newRow("no kinds") << QVariantList() << "" << false << url;
        QTest::newRow("every kind, in the server's order")
            << QVariantList{2, 0, 3, 1} << "" << false
            << url + QList<int>{T::QorxCredentials, T::SIPCredentials} + ldap + QList<int>{T::XMPPCredentials};
        // All four kinds are reported, yet a built-in URL removes both URL rows and the three
        // service rows.
        QTest::newRow("built-in URL keeps only the directory")
            << QVariantList{0, 1, 2, 3} << "https://dm.kestrov.invalid" << false << ldap;
        // Kind 3 is reported here as well, but directory credentials that come from the
        // configuration get no rows, which leaves SIP alone.
        QTest::newRow("directory credentials in the configuration")
            << QVariantList{0, 3} << "" << true << url + QList<int>{T::SIPCredentials};
        // A kind without a row of its own is passed over, so the result equals that of "no kinds".
        QTest::newRow("unknown kind") << QVariantList{7} << "" << false << url;
    }
    // The rows follow the manager's kinds; the services' rows show only a user name.
    void rows()
    {
        QFETCH(QVariantList, types);
        QFETCH(QString, builtInUrl);
        QFETCH(bool, ldapInConfiguration);
        QFETCH(QList<int>, rows);
        TestSupport::SimCredentialsGuard credentials;
        TestSupport::DefaultDmUrlGuard url(builtInUrl);
        // The kinds and the directory credentials are set before the session opens, since the
        // model further down is built from what that session reports.
        TestSupport::simSession().setCredentialTypes(types);
        TestSupport::simSession().setLdapCredentials("carol", "pw1", ldapInConfiguration);
        AppCallSession fixture(app, {});
        QVERIFY(fixture.session());

        SettingsModel model(nullptr);
        model.initializePages(SettingsConfig(fixture.session()));
        QCOMPARE(textIds(credentialsRows(model)), rows);
        const QList<QPair<int, QString>> names{{T::SIPCredentials, "SIP"},
                                               {T::XMPPCredentials, "IM Address (xmpp)"},
                                               {T::QorxCredentials, "Varnholt ID"},
                                               {T::LDAPCredentials, "Corporate Directory (LDAP)"},
                                               {T::LDAPRememberPassword, "Remember password"}};
        for (const auto& name : names) {
            SettingsItem* item = row(model, T::Value(name.first));
            // One table of names serves every data row, so absent items are skipped. The
            // comparison of ids above has already settled which ones must exist.
            if (!item)
                continue;
            QCOMPARE(item->getDescription(), name.second);
            // Only the two directory rows can be edited: for SIPCredentials the right side is
            // true, for LDAPCredentials it is false.
            QCOMPARE(item->isReadOnly(), name.first != T::LDAPCredentials && name.first != T::LDAPRememberPassword);
        }
        // The cast of a null row is null as well, so data rows without directory credentials skip
        // this block.
        if (auto* ldap = qobject_cast<SettingsCredentialItem*>(row(model, T::LDAPCredentials))) {
            QCOMPARE(ldap->getType(), SettingsItemType::Credentials);
            QCOMPARE(ldap->getUsername(), QString("carol"));
            QCOMPARE(ldap->getPassword(), QString("pw1"));
        }
    }

    // "saves" counts credentials.add requests, "changes" counts credentialsChanged signals, and
    // "rememberCalls" lists the flags sent with credentials.saveLdapPassword. All three cover only
    // what happens after the model is built. "action" is a short command that ldapSaving takes
    // apart.
    void ldapSaving_data()
    {
        QTest::addColumn<QString>("storedPassword");
        QTest::addColumn<QString>("action");
        QTest::addColumn<int>("saves");
        QTest::addColumn<int>("changes");
        QTest::addColumn<QVariantList>("rememberCalls");
        QTest::addColumn<QString>("savedUser");
        QTest::addColumn<QString>("savedPassword");
        // The empty action matches no branch, so this row shows that a populated model sends
        // nothing more by itself.
        QTest::newRow("population") << "pw1" << "" << 0 << 0 << QVariantList() << "carol" << "pw1";
        QTest::newRow("commit name") << "pw1" << "name dave" << 1 << 1 << QVariantList() << "dave" << "pw1";
        QTest::newRow("commit password") << "pw1" << "password pw2" << 1 << 1 << QVariantList() << "carol" << "pw2";
        // The trailing space matters: it leaves an empty name after the prefix. An empty name
        // beside a password is not saved, so "carol" stays stored.
        QTest::newRow("name cleared, password kept") << "pw1" << "name " << 0 << 0 << QVariantList() << "carol" << "pw1";
        // The password goes first and is saved with "carol", then the name is saved empty, which
        // makes two saves and two signals.
        QTest::newRow("both cleared") << "pw1" << "both" << 2 << 2 << QVariantList() << "" << "";
        // The box causes a save without a credentialsChanged signal, because name and password
        // stay as they were.
        QTest::newRow("box off") << "pw1" << "box off" << 1 << 0 << QVariantList{false} << "carol" << "pw1";
        // Starts without a stored password, since the box is already on when there is one and
        // setting it would change nothing.
        QTest::newRow("box on") << "" << "box on" << 1 << 0 << QVariantList{true} << "carol" << "";
    }
    // What reaches the credentials manager and the session for each change of the row.
    void ldapSaving()
    {
        QFETCH(QString, storedPassword);
        QFETCH(QString, action);
        QFETCH(int, saves);
        QFETCH(int, changes);
        QFETCH(QVariantList, rememberCalls);
        QFETCH(QString, savedUser);
        QFETCH(QString, savedPassword);
        TestSupport::SimCredentialsGuard credentials;
        TestSupport::simSession().setCredentialTypes({3});
        TestSupport::simSession().setLdapCredentials("carol", storedPassword, false);
        AppCallSession fixture(app, {});
        QVERIFY(fixture.session());
        // Connected before the model is built, so signals sent while the rows are being filled
        // would be counted too.
        QSignalSpy changed(fixture.session(), &Zelq::Sessions::SessionManagerBase::credentialsChanged);

        SettingsModel model(nullptr);
        model.initializePages(SettingsConfig(fixture.session()));
        auto* ldap = qobject_cast<SettingsCredentialItem*>(row(model, T::LDAPCredentials));
        SettingsItem* remember = row(model, T::LDAPRememberPassword);
        QVERIFY(ldap && remember);
        // The box's first state is derived from the store: "pw1" gives on, an empty password gives
        // off.
        QCOMPARE(remember->isOn(), !storedPassword.isEmpty());
        // Showing a stored password keeps it remembered, saved silently; nothing else is saved.
        const QList<QVariantMap> shown = TestSupport::requestsNamed("credentials.saveLdapPassword");
        QCOMPARE(shown.size(), storedPassword.isEmpty() ? 0 : 1);
        if (!shown.isEmpty())
            QCOMPARE(shown.first().value("save"), QVariant(true));
        // The silent save consists of one add beside one remember request, so both counts are 1
        // for "pw1" and 0 for an empty password.
        QCOMPARE(TestSupport::requestsNamed("credentials.add").size(), shown.size());
        QCOMPARE(changed.size(), 0);
        QCOMPARE(storedLdap(fixture.session()).password, storedPassword);
        // From here on the counts belong to the action alone. The signal spy needs no clearing, as
        // it was just found empty.
        sim()->clearRequests();

        // The numbers are the prefix lengths: mid(5) turns "name dave" into "dave", and mid(9)
        // turns "password pw2" into "pw2".
        if (action.startsWith("name "))
            ldap->setUsername(action.mid(5));
        else if (action.startsWith("password "))
            ldap->setPassword(action.mid(9));
        else if (action == "both") {
            // The order counts: clearing the name while the password is still there saves nothing,
            // as the "name cleared" row shows, and the two expected saves would not come about.
            ldap->setPassword(QString());
            ldap->setUsername(QString());
        } else if (action == "box off")
            remember->setOn(false);
        else if (action == "box on")
            remember->setOn(true);

        QCOMPARE(TestSupport::requestsNamed("credentials.add").size(), saves);
        QCOMPARE(changed.size(), changes);
        QVariantList remembered;
        for (const QVariantMap& call : TestSupport::requestsNamed("credentials.saveLdapPassword"))
            remembered << call.value("save");
        QCOMPARE(remembered, rememberCalls);
        QCOMPARE(storedLdap(fixture.session()).username, savedUser);
        QCOMPARE(storedLdap(fixture.session()).password, savedPassword);
        if (!changed.isEmpty()) {
            // The signal carries the new set of credentials, the previous data of the changed kind
            // and the kind itself. The previous name is "carol" even after "both", because the
            // first of its two saves changed only the password.
            const QList<QVariant> last = changed.last();
            QCOMPARE(last.at(2).value<Zelq::Utils::Credentials::Type>(), Zelq::Utils::Credentials::Ldap);
            const auto newSet = last.at(0).value<Zelq::Utils::Credentials::UserCredentials>();
            QCOMPARE(newSet.getCredentials(Zelq::Utils::Credentials::Ldap).username, savedUser);
            QCOMPARE(last.at(1).value<CredentialsData>().username, QString("carol"));
        }
    }

    // The room's data as the personal-room controller reports it: the dial-in number with its
    // marker, the moderator code as host PIN, the conference id as PIN 1, the security PIN as
    // PIN 2; the user's settings keep their values.
    void conferenceData()
    {
        TestSupport::VariantGuard variant("tessaro");
        AppCallSession fixture(app, {{KRoomsUseYrv, false}});
        QVERIFY(fixture.session() && fixture.session()->myroomController());
        TestSupport::UserSettingGuard* dialIn = fixture.userSetting(16);
        dialIn->set("12345@extensionOnly");
        SettingsModel model(nullptr);
        model.initializePages(SettingsConfig(fixture.session()));
        SettingsItem* number = row(model, T::MyRoomDialInNumber);
        QVERIFY(number);
        // Built from the user setting, the row drops the marker: "12345@extensionOnly" is shown as
        // "12345". The number reported by the controller below keeps its marker.
        QCOMPARE(number->getValue(), QString("12345"));
        // Created after the first value is in place, so it counts the update alone: one report
        // with five fields must change the number once.
        QSignalSpy numberShown(number, &SettingsItem::valueChanged);

        TestSupport::simSession().conferenceData({{"bridgeId", "b1"}, {"dialInNumber", "777@extensionOnly"}, {"conferenceId", "1111"},
                               {"moderatorCode", "2222"}, {"securityPin", "3333"}});
        QCOMPARE(numberShown.size(), 1);
        QCOMPARE(number->getValue(), QString("777@extensionOnly"));
        QCOMPARE(row(model, T::MyRoomHostPin)->getValue(), QString("2222"));
        QCOMPARE(row(model, T::MyRoomPin1)->getValue(), QString("1111"));
        QCOMPARE(row(model, T::MyRoomPin2)->getValue(), QString("3333"));
        QCOMPARE(dialIn->value().toString(), QString("12345@extensionOnly"));
        // The configuration URL is never edited.
        AdvancedPageHandler handler(nullptr);
        // The item is made by hand and given straight to setText, so the refusal is the handler's
        // own. The handler is declared first because the item holds its address and must go before
        // it.
        SettingsItem url(SettingsItemType::UrlInputField, &handler, T::DMUrl);
        QVERIFY(!handler.setText(&url, "https://elsewhere.invalid"));
    }

    // "signedIn" chooses whether the model is built from a session or from the login handler. Only
    // the session adds the two URL rows; the two user name rows depend on the legacy switch.
    void cloudUserName_data()
    {
        QTest::addColumn<bool>("signedIn");
        QTest::addColumn<bool>("legacy");
        QTest::addColumn<QList<int>>("rows");
        QTest::newRow("sign-in window, legacy") << false << true << QList<int>{T::PluvoUserName, T::PluvoUserName};
        QTest::newRow("sign-in window, no legacy") << false << false << QList<int>();
        QTest::newRow("session, legacy") << true << true
                                         << QList<int>{T::DMUrl, T::DMUrl, T::PluvoUserName, T::PluvoUserName};
    }
    // The cloud variant's legacy sign-in shows its user name, which the field writes.
    void cloudUserName()
    {
        QFETCH(bool, signedIn);
        QFETCH(bool, legacy);
        QFETCH(QList<int>, rows);
        TestSupport::VariantGuard variant("pluvo");
        PluvoLegacyLogin legacyLogin(legacy);
        TestSupport::ApplicationSettingGuard settings({31});
        // Key 31 holds the cloud user name and is filled before the model exists, so that the
        // field has something to show.
        settings.set(31, "old-name");
        // A pointer because the sign-in window cases have no session. It is declared before the
        // model, so the model is destroyed first.
        std::unique_ptr<AppCallSession> fixture;
        if (signedIn)
            fixture = std::make_unique<AppCallSession>(app, ConfigValues{});
        SettingsModel model(nullptr);
        if (signedIn)
            model.initializePages(SettingsConfig(fixture->session()));
        else
            model.initializePages(SettingsConfig(sim()->client()->getLoginHandler()));
        QCOMPARE(textIds(credentialsRows(model)), rows);
        // Without legacy sign-in there is no field to test, and first() and last() below need a
        // list that is not empty.
        if (rows.isEmpty())
            return;
        // Collected by hand because row() would give only the first of the two: the label comes
        // first, the editable field last.
        QList<SettingsItem*> both;
        for (SettingsItem* item : credentialsRows(model))
            if (item->getTextId() == T::PluvoUserName)
                both << item;
        QCOMPARE(both.first()->getType(), SettingsItemType::Label);
        QCOMPARE(both.last()->getDescription(), QString("Pluvo Username"));
        QCOMPARE(both.last()->getValue(), QString("old-name"));
        both.last()->setValue("new-name");
        // A new Settings object is read, so the check is on the stored value and not on what the
        // row remembers.
        QCOMPARE(Zelq::Setting::Settings(1).value(Zelq::Setting::SettingKey(1, 31)).toString(), QString("new-name"));
    }

    // On the real window: the first keystroke of a different user name empties the password
    // and saves that at once, so the stored password goes too.
    void typingAnotherUserName()
    {
        TestSupport::SimCredentialsGuard credentials;
        TestSupport::simSession().setCredentialTypes({3});
        TestSupport::simSession().setLdapCredentials("carol", "pw1", false);
        AppCallSession fixture(app, {});
        QVERIFY(fixture.session());
        // Placed before the page is shown, so the zero count further down proves that opening the
        // page changes no credentials.
        QSignalSpy changed(fixture.session(), &Zelq::Sessions::SessionManagerBase::credentialsChanged);
        QML::MainWindow* main = app->mainWindow();
        QVERIFY(main);
        QQuickItem* root = TestSupport::showSettingsPage(main, SettingsPageType::Advanced);
        QVERIFY(root);
        QQuickItem* ldapRow = nullptr;
        // The row may appear some time after the page, so the lookup is repeated until it
        // succeeds. The object name ends in the number of the text id.
        QTRY_VERIFY((ldapRow = TestSupport::findVisualItem(root, QString("settingsItem_%1").arg(int(T::LDAPCredentials)))));
        QQuickItem* userName = TestSupport::findVisualItem(ldapRow, "userNameField");
        QQuickItem* password = TestSupport::findVisualItem(ldapRow, "passwordField");
        QVERIFY(userName && password);
        QTRY_COMPARE(userName->property("text").toString(), QString("carol"));
        QCOMPARE(password->property("text").toString(), QString("pw1"));
        QCOMPARE(changed.size(), 0);

        TestSupport::scrollIntoView(ldapRow);
        bool clicked = false;
        // QTRY_VERIFY evaluates its expression again after it has succeeded; the flag keeps that
        // from clicking a second time.
        QTRY_VERIFY(clicked || (clicked = TestSupport::clickItem(userName)));
        QTRY_VERIFY(userName->hasActiveFocus());
        // End puts the cursor behind "carol", so the next key makes "carolx", a different name,
        // whatever spot the click hit.
        QTest::keyClick(main, Qt::Key_End);
        QTest::keyClick(main, Qt::Key_X);
        QTRY_COMPARE(changed.size(), 1);
        QCOMPARE(password->property("text").toString(), QString());
        // The typed name is not stored yet: the single save contains the old name with an empty
        // password.
        QCOMPARE(storedLdap(fixture.session()).username, QString("carol"));
        QCOMPARE(storedLdap(fixture.session()).password, QString());
        QCOMPARE(TestSupport::requestsNamed("credentials.add").size(), 1);
        // The window belongs to the application and outlives this test, so the settings page is
        // left again.
        main->showContactList();
    }
};

KC_OFFSCREEN_TEST_MAIN(TestAdvancedCredentials, ZULKApplication, Initialized)
#include "tst_advanced_credentials.moc"
