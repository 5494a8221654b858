// The Credentials section of the Advanced page: the configuration URL, the services' user
// names, the directory (LDAP) credentials, the personal room's dial-in number and PINs and the
// cloud user name.

#include "Utils/Settings/advanced_page_handler.h"

#include "Utils/Settings/settings_config.h"
#include "Utils/Settings/settings_credential_item.h"
#include "Utils/Settings/settings_item.h"
#include "Utils/Settings/settings_section.h"
#include "Utils/connect_check.h"

#include <Zelq/Configuration/Config.h>
#include <Zelq/Configuration/ConfigKey.h>
#include <Zelq/MyRoom/Controller.h>
#include <Zelq/Sessions/SessionManagerBase.h>
#include <Zelq/Setting/SettingKey.h>
#include <Zelq/Setting/Settings.h>
#include <Zelq/Utils/Credentials/CredentialsManager.h>

namespace Utils {
namespace Settings {

namespace {

const QString configurationUrlPattern = QStringLiteral("https?://[^ \"]+");
// An optional plus followed by at least four digits: "+4930" fits, "+49" does not.
const QString dialInNumberPattern = QStringLiteral("(?:(?:\\+?)[0-9][0-9][0-9][0-9]+)");
// The star lets the empty text through, so a PIN can be cleared.
const QString roomPinPattern = QStringLiteral("[1234567890ABCD#*p,]*");


// The row of a credential kind; None for a kind without one.
SettingsItemTextId::Value credentialRow(int type)
{
    // addCredentialRows() skips a kind that maps to None, so a new credential kind gets no row
    // until it has a case here.
    switch (type) {
    case Zelq::Utils::Credentials::Sip: return SettingsItemTextId::SIPCredentials;
    case Zelq::Utils::Credentials::Xmpp: return SettingsItemTextId::XMPPCredentials;
    case Zelq::Utils::Credentials::Qorx: return SettingsItemTextId::QorxCredentials;
    case Zelq::Utils::Credentials::Ldap: return SettingsItemTextId::LDAPCredentials;
    default: return SettingsItemTextId::None;
    }
}

// The user setting of a personal-room row; -1 for any other row.
int myRoomSetting(SettingsItemTextId::Value textId)
{
    // The result doubles as the test for "is this a personal-room row" in setCredentialsText(),
    // which treats a negative key as no.
    switch (textId) {
    case SettingsItemTextId::MyRoomDialInNumber: return Zelq::Setting::UserKey::MyRoomDialInNumber;
    case SettingsItemTextId::MyRoomHostPin: return Zelq::Setting::UserKey::MyRoomHostPin;
    case SettingsItemTextId::MyRoomPin1: return Zelq::Setting::UserKey::MyRoomPin1;
    case SettingsItemTextId::MyRoomPin2: return Zelq::Setting::UserKey::MyRoomPin2;
    default: return -1;
    }
}

} // namespace

// Session mode builds the service, directory and personal-room rows in that order. The Pluvo user
// name is decided separately at the end and does not depend on the mode.
void AdvancedPageHandler::populateCredentialsSettings(SettingsSection* section,
                                                      const SettingsConfig& config, QObject* parent)
{
    if (config.mode() == SettingsConfig::SessionMode) {
        // Every change made here reaches the session with the new set, the old credentials of
        // the kind and the kind.
        // A section populated again keeps the one connection.
        if (m_Session)
            connect(this, &AdvancedPageHandler::credentialsChanged, m_Session.data(),
                    &Zelq::Sessions::SessionManagerBase::credentialsChanged, Qt::UniqueConnection);
        else
            ::Utils::logNullReceiver(__FILE__, __LINE__, Q_FUNC_INFO, "(m_Session)");
        // A built-in configuration URL, and with it the services' accounts, is not the user's
        // business.
        const bool showServices = Zelq::Setting::Settings::KDefaultDmUrl.isEmpty();
        if (showServices) {
            section->addItem(new SettingsItem(SettingsItemType::Label, this, SettingsItemTextId::DMUrl, parent));
            auto* url = new SettingsItem(SettingsItemType::UrlInputField, this, SettingsItemTextId::DMUrl,
                                         parent, configurationUrlPattern);
            // The URL is for display: setCredentialsText() refuses this row as well and returns
            // false.
            url->setReadOnly(true);
            section->addItem(url);
        }
        // Called even when the services are hidden, because the directory row is decided in there
        // without regard to showServices.
        addCredentialRows(section, config, showServices, parent);
        addMyRoomRows(section, config, parent);
    }
    if (Zelq::Setting::Settings::isPluvoVariant() && Zelq::Setting::Settings::usePluvoLegacyLogin())
        addPluvoUserNameRows(section, parent);
}

// Rows follow the order in which the manager lists its types. The service rows are read-only
// displays of the stored user name; the directory row is the editable one and is built by
// addLdapRows().
void AdvancedPageHandler::addCredentialRows(SettingsSection* section, const SettingsConfig& config,
                                            bool showServices, QObject* parent)
{
    Zelq::Utils::Credentials::CredentialsManager* manager = m_Session ? m_Session->credentialsManager() : nullptr;
    // This check also covers addLdapRows(), which uses the session and its manager without testing
    // them again.
    if (!manager)
        return;
    const Zelq::Configuration::Config* values = config.getConfig();
    const QList<Zelq::Utils::Credentials::Type> types = manager->availableTypes();
    for (Zelq::Utils::Credentials::Type type : types) {
        if (type == Zelq::Utils::Credentials::Ldap) {
            // Credentials that come with the configuration leave the user nothing to enter, so the
            // row appears when there is no configuration or when it carries none.
            if (!values || !values->hasLdapCredentials())
                addLdapRows(section, parent);
            // Leaves before the showServices test below, which applies to the other kinds.
            continue;
        }
        const SettingsItemTextId::Value textId = credentialRow(type);
        if (!showServices || textId == SettingsItemTextId::None)
            continue;
        Zelq::Utils::Credentials::CredentialsData current;
        manager->getCurrentCredentials(type, current);
        auto* row = new SettingsCredentialItem(this, textId, parent);
        row->setReadOnly(true);
        row->setUsername(current.username);
        section->addItem(row);
    }
}

// Needs a session with a credentials manager, as addCredentialRows() has checked. The row is
// remembered in m_LdapCredentialsItem because the saving slots read the name and password from it
// and not from signal arguments.
void AdvancedPageHandler::addLdapRows(SettingsSection* section, QObject* parent)
{
    Zelq::Utils::Credentials::CredentialsData current;
    m_Session->credentialsManager()->getCurrentCredentials(Zelq::Utils::Credentials::Ldap, current);
    auto* row = new SettingsCredentialItem(this, SettingsItemTextId::LDAPCredentials, parent);
    m_LdapCredentialsItem = row;
    // The stored values go in before the saving connections: showing them saves nothing.
    row->setUsername(current.username);
    row->setPassword(current.password);
    // Both fields lead to the same slot, which reads the pair again from the row. An edit of
    // either one therefore saves both together.
    CHECKED_CONNECT(row, &SettingsCredentialItem::usernameChanged, this, &AdvancedPageHandler::saveLdapCredentials);
    CHECKED_CONNECT(row, &SettingsCredentialItem::passwordChanged, this, &AdvancedPageHandler::saveLdapCredentials);
    section->addItem(row);

    auto* remember = new SettingsItem(SettingsItemType::Checkbox, this, SettingsItemTextId::LDAPRememberPassword, parent);
    // Connected first: a stored password tells the manager to keep remembering it.
    CHECKED_CONNECT(remember, &SettingsItem::onChanged, this, &AdvancedPageHandler::saveLdapPassword);
    // The box starts ticked when both parts are stored: "anna" with a password gives on, "anna"
    // with an empty password gives off.
    remember->setOn(!current.username.isEmpty() && !current.password.isEmpty());
    section->addItem(remember);
}

void AdvancedPageHandler::addPluvoUserNameRows(SettingsSection* section, QObject* parent)
{
    section->addItem(new SettingsItem(SettingsItemType::Label, this, SettingsItemTextId::PluvoUserName, parent));
    section->addItem(new SettingsItem(SettingsItemType::InputField, this, SettingsItemTextId::PluvoUserName, parent));
}

// An edit in the row is saved with silent set to false, so credentialsChanged goes out and reaches
// the session through the connection made in populateCredentialsSettings().
void AdvancedPageHandler::saveLdapCredentials()
{
    if (m_LdapCredentialsItem)
        updateCredentials(Zelq::Utils::Credentials::Ldap, m_LdapCredentialsItem, false);
}

void AdvancedPageHandler::saveLdapPassword(bool remember)
{
    GUARD_RETURN(m_Session && m_Session->credentialsManager());
    if (!m_LdapCredentialsItem)
        return;
    // The choice is handed over before the credentials are stored again, so that the manager
    // already knows it when addCredentials() runs.
    m_Session->credentialsManager()->setSaveLdapPassword(remember);
    // Silent, because what changed is whether the password is remembered. The session is not told
    // of new credentials.
    updateCredentials(Zelq::Utils::Credentials::Ldap, m_LdapCredentialsItem, true);
}

// Replaces one kind inside the user's whole credential set: the full set is read, the entry for
// the type is exchanged, and the full set is written back. The other kinds travel through
// unchanged.
void AdvancedPageHandler::updateCredentials(Zelq::Utils::Credentials::Type type, const SettingsCredentialItem* row, bool silent)
{
    GUARD_RETURN(m_Session && m_Session->credentialsManager());
    Zelq::Utils::Credentials::CredentialsManager* manager = m_Session->credentialsManager();
    Zelq::Utils::Credentials::UserCredentials credentials;
    // Without the current set there is nothing to merge into. Writing a fresh set holding a single
    // kind would put the others at risk, so nothing is saved.
    if (!manager->getCurrentCredentials(credentials))
        return;
    // Copied before setCredentials() below replaces the entry, since the signal at the end reports
    // the old value next to the new set.
    const Zelq::Utils::Credentials::CredentialsData old = credentials.getCredentials(type);
    // For the check below: an empty name with password "x" is dropped, "anna" with an empty
    // password is stored, and two empty fields are stored too, which clears the entry.
    Zelq::Utils::Credentials::CredentialsData changed;
    changed.username = row->getUsername();
    changed.password = row->getPassword();
    // A password is never saved without the user name it belongs to; both empty clear them.
    if (changed.username.isEmpty() && !changed.password.isEmpty())
        return;
    credentials.setCredentials(type, changed);
    manager->addCredentials(credentials);
    if (!silent)
        emit credentialsChanged(credentials, old, type);
}

// Takes over what the room controller reports: the conference id becomes PIN 1, the moderator code
// the host PIN and the security PIN becomes PIN 2. The first argument is not used.
void AdvancedPageHandler::onMyRoomDataChanged(QString, QString dialinNumber, QString conferenceId,
                                              QString moderatorCode, QString securityPin)
{
    // As the room reports them, the extension marker included; the user's settings stay.
    m_MyRoomDialInNumber = dialinNumber;
    // Emitted after the member is set, because the signal makes the row's value be read again and
    // credentialsText() answers from the member. The same order holds for the three PINs below.
    emit myRoomDialInNumberChanged(m_MyRoomDialInNumber);
    m_MyRoomHostPin = moderatorCode;
    emit myRoomHostPinChanged(m_MyRoomHostPin);
    m_MyRoomPin1 = conferenceId;
    emit myRoomPin1Changed(m_MyRoomPin1);
    m_MyRoomPin2 = securityPin;
    emit myRoomPin2Changed(m_MyRoomPin2);
}

// Fills the four room members from the user's settings, follows the controller for later values,
// then builds a label and four fields on top of those members. It adds nothing outside the Tessaro
// desktop mode, without a session or room controller, or when KRoomsUseYrv is set.
void AdvancedPageHandler::addMyRoomRows(SettingsSection* section, const SettingsConfig& config,
                                        QObject* parent)
{
    using namespace Zelq::Configuration;
    if (!Zelq::Setting::Settings::isDesktopTessaroMode() || !m_Session
        || !m_Session->myroomController() || configFlag(config.getConfig(), KRoomsUseYrv))
        return;
    const Zelq::Setting::Settings user(0, config.getUserLocalData());
    // A setting that was not stored reads as an empty text.
    const auto read = [&user](int key) {
        return user.value(Zelq::Setting::SettingKey(0, key), QString(), false).toString();
    };
    // Stripped from the copy that is shown, so "12345@extensionOnly" appears as "12345". The
    // stored setting keeps its marker until the user edits the row.
    m_MyRoomDialInNumber = read(Zelq::Setting::UserKey::MyRoomDialInNumber)
                               .remove(QStringLiteral("@extensionOnly"));
    m_MyRoomHostPin = read(Zelq::Setting::UserKey::MyRoomHostPin);
    m_MyRoomPin1 = read(Zelq::Setting::UserKey::MyRoomPin1);
    m_MyRoomPin2 = read(Zelq::Setting::UserKey::MyRoomPin2);
    // Qt can recognise a repeated connection for a member function but not for a lambda, so this
    // slot has to stay a named method for the section to be populated again without double calls.
    connect(m_Session->myroomController(), &Zelq::MyRoom::Controller::conferenceDataChanged, this,
            &AdvancedPageHandler::onMyRoomDataChanged, Qt::UniqueConnection);

    section->addItem(new SettingsItem(SettingsItemType::Label, this, SettingsItemTextId::CallBridge, parent));
    // With automatic bridge detection the rows still show the values but take no edits.
    const bool readOnly = configFlag(config.getConfig(), KConferenceBridgeAutoDetect);
    // What differs between the four rows. The pointer to a signal lets the loop tie a row to the
    // change signal of its own member.
    struct Field
    {
        SettingsItemTextId::Value textId;
        SettingsItemType::Value type;
        QString pattern;
        void (AdvancedPageHandler::*changed)(QString);
    };
    // The order here is the order of the rows on the page.
    const Field fields[] = {
        {SettingsItemTextId::MyRoomDialInNumber, SettingsItemType::PhoneNumberInputField,
         dialInNumberPattern, &AdvancedPageHandler::myRoomDialInNumberChanged},
        {SettingsItemTextId::MyRoomHostPin, SettingsItemType::InputField, roomPinPattern,
         &AdvancedPageHandler::myRoomHostPinChanged},
        {SettingsItemTextId::MyRoomPin1, SettingsItemType::InputField, roomPinPattern,
         &AdvancedPageHandler::myRoomPin1Changed},
        {SettingsItemTextId::MyRoomPin2, SettingsItemType::InputField, roomPinPattern,
         &AdvancedPageHandler::myRoomPin2Changed},
    };
    for (const Field& field : fields) {
        auto* item = new SettingsItem(field.type, this, field.textId, parent, field.pattern);
        item->setReadOnly(readOnly);
        // QML reads the new value when told.
        CHECKED_CONNECT(this, field.changed, item, &SettingsItem::valueChanged);
        section->addItem(item);
    }
}

// Gives the value shown in a row. The URL and the Pluvo name are read from the application
// settings on each call, while the room rows come from the members, so values reported by the
// controller show up although they were not written to the settings.
QString AdvancedPageHandler::credentialsText(const SettingsItem* item, bool afterLanguageChange) const
{
    switch (item->getTextId()) {
    case SettingsItemTextId::DMUrl:
        // Settings(1) goes with ApplicationKey, while the user's own values use Settings(0, user
        // data) with UserKey. The two have to be kept paired.
        return Zelq::Setting::Settings(1)
            .value(Zelq::Setting::SettingKey(Zelq::Setting::ApplicationKey::ConfigurationUrl), QString(), false)
            .toString();
    case SettingsItemTextId::MyRoomDialInNumber: return m_MyRoomDialInNumber;
    case SettingsItemTextId::MyRoomHostPin: return m_MyRoomHostPin;
    case SettingsItemTextId::MyRoomPin1: return m_MyRoomPin1;
    case SettingsItemTextId::MyRoomPin2: return m_MyRoomPin2;
    case SettingsItemTextId::PluvoUserName:
        return Zelq::Setting::Settings(1)
            .value(Zelq::Setting::SettingKey(Zelq::Setting::ApplicationKey::PluvoUserName), QString(), false)
            .toString();
    // Rows without a value text.
    default: break;
    }
    // Reached by a row that has no case above; it is reported and reads as empty.
    textIdAssertion(afterLanguageChange, Q_FUNC_INFO, item->getTextId());
    return QString();
}

// Stores an edited text and returns true, or returns false when the row does not take one. Room
// values go both to the member, which credentialsText() shows, and to the user's setting, which
// fills the member when the section is next populated.
bool AdvancedPageHandler::setCredentialsText(const SettingsItem* item, const QString& text)
{
    const SettingsItemTextId::Value textId = item->getTextId();
    if (textId == SettingsItemTextId::PluvoUserName) {
        Zelq::Setting::Settings(1).setValue(Zelq::Setting::SettingKey(Zelq::Setting::ApplicationKey::PluvoUserName), text);
        return true;
    }
    const int key = myRoomSetting(textId);
    if (key < 0) {
        // The configuration URL is shown, never edited.
        if (textId != SettingsItemTextId::DMUrl)
            textIdAssertion(false, Q_FUNC_INFO, textId);
        return false;
    }
    // The key test above leaves just the four room rows here, so default stands for PIN 2. A
    // further row added to myRoomSetting() needs its own case, or its text would land in
    // m_MyRoomPin2.
    switch (textId) {
    case SettingsItemTextId::MyRoomDialInNumber: m_MyRoomDialInNumber = text; break;
    case SettingsItemTextId::MyRoomHostPin: m_MyRoomHostPin = text; break;
    case SettingsItemTextId::MyRoomPin1: m_MyRoomPin1 = text; break;
    default: m_MyRoomPin2 = text; break;
    }
    Zelq::Setting::Settings(0, m_Session ? m_Session->userLocalData() : nullptr)
        .setValue(Zelq::Setting::SettingKey(0, key), text);
    return true;
}

} // namespace Settings
} // namespace Utils
