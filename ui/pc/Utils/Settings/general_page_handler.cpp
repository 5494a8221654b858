/*
 * Routes each section of the page to the method that fills it, and answers by a row's text id what
 * the row shows and what an edit does. populateSection first wires the session to the handler,
 * then has the rows built with the handler as their provider. The get methods read the handler's
 * maps and password fields, and setText writes the chosen names and typed passwords. Languages and
 * update channels live in maps, so a choice is accepted only if its map holds it. On/off settings
 * made by makeBoundSwitch bypass setText and link the row straight to its stored value.
 */
#include "Utils/Settings/general_page_handler.h"

#include "Utils/Settings/settings_config.h"
#include "Utils/Settings/settings_item.h"
#include "Utils/Settings/settings_section.h"
#include "Utils/connect_check.h"
#include "Utils/language_change_helper.h"
#include "Utils/session_state_watcher_enabler.h"

#include <Kwo/Core/Logging/Logger.h>
#include <Zelq/Sessions/SessionManagerBase.h>
#include <Zelq/Utils/Credentials/CredentialsManager.h>
#include <Zelq/Utils/SettingsValueBool.h>

#include <QEvent>

namespace Utils {
namespace Settings {

GeneralPageHandler::GeneralPageHandler(QObject* parent) : PageContentProvider(parent)
{
    // The channel names are translated anew on every language change (event).
    LanguageChangeHelper::Subscribe(this);
}

void GeneralPageHandler::setActive(bool active)
{
    // The base class goes first, then both refreshes run whether active is true or false.
    PageContentProvider::setActive(active);
    populateUpdateChannelDropDown();
    // Showing the page re-reads the real start-up state.
    initRunOnStartup();
}

void GeneralPageHandler::populateSection(SettingsSection* section, const SettingsConfig& config,
                                         QObject* parent)
{
    GUARD_RETURN(section);
    // Comes before the switch, so the session's password signals are connected before this
    // section's rows are built.
    initSection(config);
    switch (section->getType()) {
    case SettingsSectionType::Language: populateLanguageSettings(section, parent); break;
    case SettingsSectionType::Login: populateLoginSettings(section, config, parent); break;
    case SettingsSectionType::Notifications: populateNotificationsSettings(section, config, parent); break;
    case SettingsSectionType::Appearance: populateAppearanceSettings(section, config, parent); break;
    case SettingsSectionType::Accessibility: populateAccessibilitySettings(section, config, parent); break;
    case SettingsSectionType::SoftwareUpdate: populateSoftwareUpdateSettings(section, config, parent); break;
    // Nothing of this page: dropped as empty.
    case SettingsSectionType::SpaceNotifications: break;
    default: KWO_LOG(4) << "false failed. Returning from failed assertion"; break;
    }
}

void GeneralPageHandler::initSection(const SettingsConfig& config)
{
    Zelq::Sessions::SessionManagerBase* session = config.getSession();
    // The credentials manager marks the session that is already wired. Without this check each
    // further section would connect the signals again, and one password result would be handled
    // several times. With three sections on one session, the first call connects and the other two
    // return here. A session whose manager is null also returns while m_CredentialsManager is
    // null.
    if (!session || session->credentialsManager() == m_CredentialsManager)
        return;
    if (m_NetworkEnabler)
        KWO_LOG(4) << "!m_NetworkEnabler failed";
    m_NetworkEnabler = new SessionStateWatcherEnabler(session, SessionStateWatcherEnabler::Qorx, this);
    m_CredentialsManager = session->credentialsManager();
    // The two connections form a round trip: updatePassword reaches the session's sendCredentials,
    // and the session's result comes back to passwordChangeResult.
    CHECKED_CONNECT(this, &GeneralPageHandler::updatePassword, session,
                    &Zelq::Sessions::SessionManagerBase::sendCredentials);
    CHECKED_CONNECT(session, &Zelq::Sessions::SessionManagerBase::passwordChangeResult, this,
                    &GeneralPageHandler::passwordChangeResult);
}

// Keeps a row and its setting in step through two connections, one for each direction. The row
// belongs to parent and the value object to the row. The caller still has to add the returned row
// to a section.
SettingsItem* GeneralPageHandler::makeBoundSwitch(SettingsItemTextId::Value textId,
                                                 const Zelq::Setting::SettingKey& key, bool defaultValue,
                                                 Zelq::Databases::UserLocalData* userData, QObject* parent)
{
    auto* item = new SettingsItem(SettingsItemType::SwitchWithColumn, this, textId, parent);
    // The live value goes with its row, so a rebuilt section leaves none behind.
    auto* value = new Zelq::Utils::SettingsValueBool(key, defaultValue, userData, item);
    // Set before the connections exist, so loading the stored value is not taken for a user's
    // change and written back.
    item->setOn(value->value());
    CHECKED_CONNECT(value, &Zelq::Utils::SettingsValueBool::valueChanged, item, &SettingsItem::setOn);
    CHECKED_CONNECT(item, &SettingsItem::onChanged, value, &Zelq::Utils::SettingsValueBool::setValue);
    return item;
}

// Couples the rows one way only: the dependent row never changes its master. With both on,
// switching the master off disables the dependent and turns it off; switching the master on again
// enables the dependent but leaves it off.
void GeneralPageHandler::makeDependent(SettingsItem* master, SettingsItem* dependent)
{
    // Needed for the starting state, because the connection below reacts only to later changes.
    dependent->setEnabled(master->isOn());
    // The dependent row is the context of the connection, so the connection ends with that row and
    // the lambda cannot run on a deleted pointer. The master may outlive it.
    CHECKED_CONNECT(master, &SettingsItem::onChanged, dependent, [dependent](bool on) {
        dependent->setEnabled(on);
        if (!on)
            dependent->setOn(false);
    });
}

QString GeneralPageHandler::getDescriptionText(const SettingsItem* item, bool afterLanguageChange) const
{
    switch (item->getTextId()) {
    // Has its own case so that the language row gets an empty label without reaching
    // textIdAssertion.
    case SettingsItemTextId::Languages: return QString();
    case SettingsItemTextId::SignInAutomatically: return tr("Sign in automatically");
    case SettingsItemTextId::RunOnStartup: return tr("Run this program when the system starts");
    case SettingsItemTextId::RememberPassword: return tr("Remember password");
    case SettingsItemTextId::SaveLogin: return tr("Save login");
    case SettingsItemTextId::UpdatePassword: return tr("Update password");
    case SettingsItemTextId::CurrentPassword: return tr("Current password");
    case SettingsItemTextId::NewPassword: return tr("New password");
    case SettingsItemTextId::ForgotPassword: return tr("Forgot password?");
    case SettingsItemTextId::VerifyNewPassword: return tr("Verify new password");
    case SettingsItemTextId::AskBeforeDeletingContact: return tr("Ask before deleting a contact");
    case SettingsItemTextId::AskBeforeDeletingHistoryInformation:
        return tr("Ask before deleting history information");
    case SettingsItemTextId::AskBeforePublishingLocation:
        return tr("Ask before publishing location information");
    case SettingsItemTextId::AskBeforeEndingCommunication: return tr("Ask before ending a communication");
    case SettingsItemTextId::AskBeforeHoldingCall: return tr("Ask to hold a call when starting a new call");
    case SettingsItemTextId::PlayIncomingMessageTone: return tr("Play tone for incoming message");
    case SettingsItemTextId::EnablePopupErrors: return tr("Enable pop-up errors");
    case SettingsItemTextId::EnableTooltips: return tr("Enable tooltips");
    case SettingsItemTextId::EnableSingleClick: return tr("Enable single-click mode");
    case SettingsItemTextId::EnableMessagingPreview: return tr("Enable messaging previews");
    case SettingsItemTextId::EnableDarkMode: return tr("Enable dark mode");
    case SettingsItemTextId::EnableSpellChecker: return tr("Enable spell checker");
    case SettingsItemTextId::EnableSpellCheckerAutoCapitalization: return tr("Enable auto-capitalization");
    case SettingsItemTextId::FollowWindowsDisplayScaling: return tr("Enable Windows display scaling");
    case SettingsItemTextId::FollowWindowsDisplayScalingHelpText:
        return tr("Application needs to be restarted to reflect this change");
    case SettingsItemTextId::ShowFavoriteConversationsOnTop: return tr("Show favorite conversations on top");
    case SettingsItemTextId::SpaceNotificationsDescription:
        return tr("Select notification preferences for all spaces.");
    case SettingsItemTextId::EnableAutomaticUpdate: return tr("Enable Automatic Update");
    case SettingsItemTextId::UpdateChannels: return tr("Update Channel");
    default: break;
    }
    // Reached only by ids that have no case above. A new row of this page needs a case here, or it
    // is reported and shows an empty label.
    textIdAssertion(afterLanguageChange, Q_FUNC_INFO, item->getTextId());
    return QString();
}

// Chooses by the row's error id, not by its text id, so one row can show different errors over
// time and any row can show a given one.
QString GeneralPageHandler::getErrorText(const SettingsItem* item, bool afterLanguageChange) const
{
    switch (item->getErrorTextId()) {
    case SettingsItemTextId::NoError: return QString();
    case SettingsItemTextId::SettingStartupMissingPrivilegesError:
        return tr("Action could not succeed due to missing administrator privileges.");
    case SettingsItemTextId::SettingStartupFailed: return tr("Action could not succeed.");
    //: ERROR
    case SettingsItemTextId::NewPasswordEmpty: return tr("New password can't be empty");
    //: ERROR
    case SettingsItemTextId::VerifyPasswordDifferentFromNewPassword: return tr("New passwords don't match");
    // Joins the saved error text and the code on two lines: text "Timeout" with code 12 gives
    // "Timeout" and below it "Error Code: 12". Only the second line is translated here; the first
    // is shown as it was stored.
    case SettingsItemTextId::PasswordUpdateFailed:
        return m_PasswordErrorText + QStringLiteral("\n")
               //: ERROR DESCRIPTION GENERIC NETWORK ERROR with Error Code: %1
               + tr("Error Code: %1").arg(m_PasswordErrorCode);
    default: break;
    }
    textIdAssertion(afterLanguageChange, Q_FUNC_INFO, item->getErrorTextId());
    return QString();
}

QString GeneralPageHandler::getText(const SettingsItem* item, bool afterLanguageChange) const
{
    switch (item->getTextId()) {
    case SettingsItemTextId::Languages:
        // firstKey() must not be called on an empty map, so this check has to stay ahead of it.
        if (m_Languages.isEmpty())
            return QString();
        // A current language that is not on offer is replaced for display by the first name in
        // sort order; m_CurrentLanguage itself stays as it is.
        return m_Languages.contains(m_CurrentLanguage) ? m_CurrentLanguage : m_Languages.firstKey();
    case SettingsItemTextId::CurrentPassword: return m_CurrentPassword;
    case SettingsItemTextId::NewPassword: return m_NewPassword;
    case SettingsItemTextId::VerifyNewPassword: return m_VerifyNewPassword;
    // A channel missing from the map gives an empty string.
    case SettingsItemTextId::UpdateChannels: return m_UpdateChannels.value(m_CurrentUpdateChannel);
    default: break;
    }
    textIdAssertion(afterLanguageChange, Q_FUNC_INFO, item->getTextId());
    return QString();
}

// Returns true when the text is accepted and false when it is refused or, for a password,
// unchanged. The password cases only pick the target field; the shared end of the method compares
// and stores.
bool GeneralPageHandler::setText(const SettingsItem* item, const QString& text)
{
    QString* password = nullptr;
    switch (item->getTextId()) {
    case SettingsItemTextId::Languages:
        // Only names listed by getValues are accepted. This stores the name alone; saving and
        // applying the language is the work of languageChanged.
        if (!m_Languages.contains(text))
            return false;
        m_CurrentLanguage = text;
        return true;
    case SettingsItemTextId::CurrentPassword: password = &m_CurrentPassword; break;
    case SettingsItemTextId::NewPassword: password = &m_NewPassword; break;
    case SettingsItemTextId::VerifyNewPassword: password = &m_VerifyNewPassword; break;
    case SettingsItemTextId::UpdateChannels: {
        // The channel name only: never a password.
        KWO_LOG(2) << "Update channel chosen: " << text;
        // Looks the channel up backwards, from name to key. An unknown name yields NoChannel,
        // which the next check refuses as long as NoChannel is not itself a key of the map.
        const UpdateChannel channel = m_UpdateChannels.key(text, Zelq::VersionUpdateControl::VersionUpdateData::NoChannel);
        if (!m_UpdateChannels.contains(channel))
            return false;
        // Choosing the current channel again still counts as accepted, but listeners hear only of
        // a real change.
        if (channel != m_CurrentUpdateChannel) {
            m_CurrentUpdateChannel = channel;
            emit updateChannelChanged(channel);
        }
        return true;
    }
    default:
        textIdAssertion(false, Q_FUNC_INFO, item->getTextId());
        return false;
    }
    // The same non-empty password is refused as no change, while an empty text is always accepted:
    // "abc" over "abc" returns false, "" over "" returns true.
    if (*password == text && !text.isEmpty())
        return false;
    *password = text;
    return true;
}

// Languages come out sorted by display name and channels in the order of their enum values,
// because QMap iterates by key. These texts are the ones setText accepts back.
QStringList GeneralPageHandler::getValues(const SettingsItem* item, bool afterLanguageChange) const
{
    switch (item->getTextId()) {
    case SettingsItemTextId::Languages: return m_Languages.keys();
    case SettingsItemTextId::UpdateChannels: return m_UpdateChannels.values();
    default: break;
    }
    textIdAssertion(afterLanguageChange, Q_FUNC_INFO, item->getTextId());
    return QStringList();
}

QString GeneralPageHandler::getLanguageCode(const QString& languageName) const
{
    // An unknown name gives an empty code; unlike getText, there is no fallback to the first
    // language.
    return m_Languages.value(languageName);
}

bool GeneralPageHandler::event(QEvent* event)
{
    // Passes the same channels in again so that their names are rebuilt in the new language.
    // keys() returns a separate list, so the map may be rewritten during the call.
    if (event->type() == QEvent::LanguageChange)
        onUpdateChannelsChanged(m_UpdateChannels.keys());
    // The event goes on to the base class in every case, also after being used here.
    return PageContentProvider::event(event);
}

} // namespace Settings
} // namespace Utils
