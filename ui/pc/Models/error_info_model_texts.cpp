// The texts of the banner rows.
#include "Models/error_info_model.h"

#include "app_context.h"

#include <Zelq/Configuration/Config.h>
#include <Zelq/Configuration/ConfigKey.h>
#include <Zelq/LoginHandler.h>
#include <Zelq/Qorx/QorxCredentialsControl.h>
#include <Zelq/Sessions/SessionManagerBase.h>

#include <QCoreApplication>
#include <QRegularExpression>

namespace Models {

namespace Key = Zelq::Configuration;

namespace {
// Texts go through the class's tr(), in the context "Models::ErrorInfoModel".
const char kDotNetDownloadUrl[] = "https://dotnet.microsoft.com/download/dotnet-framework/net472";
} // namespace

// Builds the sentence that ends the LDAP credential texts: a hint to the service provider when the
// configuration holds credentials, otherwise a pointer to the options.
QString ErrorInfoModel::ldapSuffix() const
{
    AppContext* app = AppContext::instance();
    Zelq::Configuration::Config* config = app ? app->getConfig() : nullptr;
    // The application's configuration has priority; the session's is used when there is no
    // application context or it has no configuration.
    if (!config && m_Session)
        config = m_Session->config();
    // Having no configuration at all is treated like having no credentials, so the user is sent to
    // the options.
    if (config && config->hasLdapCredentials())
        return tr("Please contact your service provider");
    // The page name is translated by itself and then inserted, giving "You can update your
    // credentials from the Options" in English.
    return tr("You can update your credentials from the %1").arg(tr("Options"));
}

// Call settings are tested first, so a user with both features gets the wider wording. The result
// is empty when neither feature is configured. The second argument of tr() is part of the
// translation key here and in the other texts: changing it, even by a letter, loses the existing
// translations.
QString ErrorInfoModel::qorxErrorTitle() const
{
    if (configFlag(m_Session, Key::KCallSettings))
        return tr("Some events are unavailable",
                  "ERROR TITLE for Call settings and calling from phone are unavailable. Please check your "
                  "network connection. If the problem persists contact your service provider.");
    if (configFlag(m_Session, Key::KOtherDeviceCalls))
        return tr("Call from phone unavailable",
                  "ERROR TITLE for Calling from phone is unavailable. Please check your network connection and "
                  "ensure that your account is properly provisioned. If the problem persists contact your "
                  "service provider.");
    return QString();
}

// Tests the same flags in the same order as qorxErrorTitle(), which keeps title and description
// about the same features. A change to one needs the same change in the other.
QString ErrorInfoModel::qorxErrorDescription() const
{
    if (configFlag(m_Session, Key::KCallSettings))
        return tr("Call settings and calling from phone are unavailable. Please check your network connection. "
                  "If the problem persists contact your service provider.",
                  "ERROR DESCRIPTION Call settings and calling from phone are unavailable. Please check your "
                  "network connection. If the problem persists contact your service provider.");
    if (configFlag(m_Session, Key::KOtherDeviceCalls))
        return tr("Calling from phone is unavailable. Please check your network connection and ensure that your "
                  "account is properly provisioned. If the problem persists contact your service provider.",
                  "ERROR DESCRIPTION Calling from phone is unavailable. Please check your network connection "
                  "and ensure that your account is properly provisioned. If the problem persists contact your "
                  "service provider.");
    return QString();
}

// The variant is stored in the row before the texts are made, so a later setTexts() on a copy of
// it arrives at the same wording instead of the by-id title.
ErrorInfoModel::ErrorInfo ErrorInfoModel::ldapCredentialsErrorInfo()
{
    ErrorInfo row;
    row.id = LDAP;
    row.ldapVariant = LdapVariant::Credentials;
    setLdapTexts(row);
    return row;
}

// Differs from the credentials row in that its wording does not depend on the configuration and it
// offers no follow-up action.
ErrorInfoModel::ErrorInfo ErrorInfoModel::ldapNetworkErrorInfo()
{
    ErrorInfo row;
    row.id = LDAP;
    row.ldapVariant = LdapVariant::Network;
    setLdapTexts(row);
    return row;
}

// Writes title, description and, in most cases, the action together, since the advice in the text
// and the action offered have to agree. The row's id is not looked at, so callers must pass LDAP
// rows.
void ErrorInfoModel::setLdapTexts(ErrorInfo& row) const
{
    const char* descriptionComment = "ERROR DESCRIPTION Your LDAP credentials seem to be unavailable or invalid. %1.";
    switch (row.ldapVariant) {
    case LdapVariant::Network:
        // Reads the same in English as the Credentials title, but the differing second argument
        // makes it a separate entry for translators.
        row.title = tr("Corporate Directory (LDAP) Error", "ERROR TITLE LDAP Network error");
        row.description = tr("Can not connect to LDAP server.", "ERROR DESCRIPTION Can not connect to LDAP server.");
        // Written explicitly so that a row which carried another action before does not keep it.
        row.action = None;
        return;
    case LdapVariant::Credentials:
    case LdapVariant::ById: {
        // Worked out once, because the description always needs it and a translated title may need
        // it too.
        const QString suffix = ldapSuffix();
        const bool byId = row.ldapVariant == LdapVariant::ById;
        // The two variants differ in title alone; the description below is shared.
        row.title = (byId ? tr("Corporate directory credential error",
                               "ERROR TITLE for Your LDAP credentials seem to be unavailable or invalid. %1.")
                          : tr("Corporate Directory (LDAP) Error",
                               "ERROR TITLE for Your LDAP credentials seem to be unavailable or invalid. %1."));
        // The source title has no placeholder; only a translation that has one shows the suffix.
        if (row.title.contains(QLatin1String("%1")))
            row.title = row.title.arg(suffix);
        // Without configured credentials the English result is "Your LDAP credentials seem to be
        // unavailable or invalid. You can update your credentials from the Options."
        row.description =
            tr("Your LDAP credentials seem to be unavailable or invalid. %1.", descriptionComment).arg(suffix);
        // Repeats the lookup order of ldapSuffix(), application first and session second. If the
        // two differed, the text could point to the options while the action did not, or the
        // reverse.
        AppContext* app = AppContext::instance();
        Zelq::Configuration::Config* config = app ? app->getConfig() : nullptr;
        if (!config && m_Session)
            config = m_Session->config();
        const bool hasCredentials = config && config->hasLdapCredentials();
        // Without configured credentials the user can enter them, so the row leads to the LDAP
        // preferences. With them, the Credentials variant has its action cleared, while a by-id
        // row keeps the action it came with.
        if (!hasCredentials)
            row.action = OpenLdapPreferences;
        else if (!byId)
            row.action = None;
        return;
    }
    }
}

// Works on the row alone and does not touch the model's list, so it serves rows not yet added as
// well as existing ones. Values such as days left are read at the moment of the call and stay
// fixed in the text until the next one.
void ErrorInfoModel::setTexts(ErrorInfo& row)
{
    switch (row.id) {
    case SIP:
        row.title = tr("Calls unavailable",
                       "ERROR TITLE for Calling is unavailable. Please check your network connection to ensure that "
                       "your system allows calls (SIP). If the problem persists contact your service provider.");
        row.description = tr(
            "Calling is unavailable. Please check your network connection to ensure that your system allows calls "
            "(SIP). If the problem persists contact your service provider.",
            "ERROR DESCRIPTION Calling is unavailable. Please check your network connection to ensure that your "
            "system allows calls (SIP). If the problem persists contact your service provider.");
        break;
    case XMPP:
        row.title = tr("Chat unavailable",
                       "ERROR TITLE for Chat is unavailable. Please check your network connection to ensure that "
                       "your system allows messaging (XMPP). If the problem persists contact your service provider.");
        row.description = tr(
            "Chat is unavailable. Please check your network connection to ensure that your system allows messaging "
            "(XMPP). If the problem persists contact your service provider.",
            "ERROR DESCRIPTION Chat is unavailable. Please check your network connection to ensure that your system "
            "allows messaging (XMPP). If the problem persists contact your service provider.");
        break;
    // Shares its English title with XMPP, though under a separate translation key. The description
    // leaves out the protocol name.
    case Pluvo:
        row.title = tr("Chat unavailable",
                       "ERROR TITLE for Chat is unavailable. Please check your network connection to ensure that "
                       "your system allows messaging. If the problem persists contact your service provider.");
        row.description = tr(
            "Chat is unavailable. Please check your network connection to ensure that your system allows messaging. "
            "If the problem persists contact your service provider.",
            "ERROR DESCRIPTION Chat is unavailable. Please check your network connection to ensure that your system "
            "allows messaging. If the problem persists contact your service provider.");
        break;
    // Both texts come back empty when neither call settings nor calls from other devices are
    // configured. The row is not dropped for that here.
    case Qorx:
        row.title = qorxErrorTitle();
        row.description = qorxErrorDescription();
        break;
    case QorxCallLogs:
        row.title = tr("Error retrieving history",
                       "ERROR TITLE for Unable to retrieve updated call logs. Please check your network connection. "
                       "If the problem persists contact your service provider.");
        row.description = tr("Unable to retrieve updated call logs. Please check your network connection. If the "
                             "problem persists contact your service provider.",
                             "ERROR DESCRIPTION Unable to retrieve updated call logs. Please check your network "
                             "connection. If the problem persists contact your service provider.");
        break;
    // The variant inside the row decides the wording, so a network error does not turn into a
    // credentials error when texts are renewed.
    case LDAP:
        setLdapTexts(row);
        break;
    // The braces limit the local variable to this case; C++ does not allow a jump to a later case
    // label past its initialisation.
    case Outlook: {
        const QString options = tr("Options");
        row.title = tr("Outlook not detected",
                       "ERROR TITLE for There was an error locating Microsoft Outlook on your system. If you have "
                       "Outlook installed, please exit and restart your client. If you do not have Outlook "
                       "installed, you can disable Outlook features via %1.");
        // The English title has no placeholder, and QString::arg() prints a warning when it finds
        // none, hence the test before the call.
        if (row.title.contains(QLatin1String("%1")))
            row.title = row.title.arg(options);
        // The placeholder is always present in the source text, so it is filled without a test. In
        // English the description ends with "disable Outlook features via Options."
        row.description =
            tr("There was an error locating Microsoft Outlook on your system. If you have Outlook installed, please "
               "exit and restart your client. If you do not have Outlook installed, you can disable Outlook "
               "features via %1.",
               "ERROR DESCRIPTION There was an error locating Microsoft Outlook on your system. If you have Outlook "
               "installed, please exit and restart your client. If you do not have Outlook installed, you can "
               "disable Outlook features via %1.")
                .arg(options);
        break;
    }
    case EmergencyCalls:
        row.title = tr("Emergency calls unavailable",
                       "ERROR TITLE for Emergency calls are not supported. Please use another phone.");
        row.description = tr("Emergency calls are not supported. Please use another phone.",
                             "ERROR DESCRIPTION Emergency calls are not supported. Please use another phone.");
        break;
    case ReadOnlyContacts:
        row.title = tr("Contact list version mismatch",
                       "ERROR TITLE for Contact list version mismatch - contact list is read only.");
        row.description = tr("Contact list version mismatch - contact list is read only.",
                             "ERROR DESCRIPTION Contact list version mismatch - contact list is read only.");
        break;
    case CommsSessionLimit:
        row.title = tr("No new communications allowed",
                       "ERROR TITLE for The maximum amount of communication windows has been reached. Please close "
                       "some to open new ones.");
        row.description = tr("The maximum amount of communication windows has been reached. Please close some to "
                             "open new ones.",
                             "ERROR DESCRIPTION The maximum amount of communication windows has been reached. "
                             "Please close some to open new ones.");
        break;
    case QorxCredentials: {
        Zelq::Qorx::QorxCredentialsControl* control = m_Session ? m_Session->getQorxCredentialsControl() : nullptr;
        // Without a session or a credentials control there is no expiry to report, and the row
        // keeps the texts it had.
        if (!control)
            break;
        // Only a negative number means expired: -1 gives "Password has expired", while 0 and 5
        // both give "Password expires soon".
        row.title = control->getDaysToPasswordExpiry() < 0 ? tr("Password has expired", "WARNING")
                                                           : tr("Password expires soon", "WARNING");
        // A single space shows nothing readable, yet the description is not an empty string, so
        // isEmpty() on it is false.
        row.description = QStringLiteral(" ");
        break;
    }
    case AutomaticUpdateDownloadError:
        row.title = tr("Update download failed.", "ERROR TITLE for automatic update download failed");
        // Has no second argument, so this description is looked up by its source text alone. The
        // line break in it is a plain newline and not markup.
        row.description = tr("There was an issue downloading the update.\nPlease try again at another time by going "
                             "to File > Check for Updates.");
        break;
    case AutomaticUpdateDownloadInProgress:
        row.title = tr("Update download in progress...", "ERROR TITLE for automatic update download started");
        row.description = tr("Newer version download is in progress. You will be notified once the download is "
                             "complete");
        break;
    case OutlookPlugin:
        // The calendar plug-in has no error object here, so its row is never filled.
        break;
    // Besides the advice in the text, the row offers a direct way out by switching the integration
    // off.
    case LyncComException:
        row.title = tr("Skype for Business Integration Error", "ERROR TITLE for Skype for Business integration error.");
        row.description = tr("Skype for Business integration failed. This could be resolved by any of the "
                             "following:\n1. Restart of Skype for Business.\n2. Repair Skype for Business from Add "
                             "or remove programs.",
                             "ERROR DESCRIPTION of the error Skype for Business connection failure.");
        row.action = DisableLyncIntegration;
        break;
    // The program name is filled in at run time, so translations carry the placeholder and not a
    // fixed name.
    case ApiNotAvailable:
        row.title = tr("Extensions unavailable", "ERROR TITLE for extensions unavailable error");
        row.description = tr("There was a problem adding extensions. Close all other communication applications and "
                             "restart %1.")
                              .arg(QCoreApplication::applicationName());
        break;
    // The title carries the whole message; the description is the same non-empty blank as in the
    // password row.
    case AutoReconfigureAvailable:
        row.title = tr("Configuration update is available.", "ERROR TITLE for Configuration update available");
        row.description = QStringLiteral(" ");
        break;
    case PluginRequiredDotNetMismatchError:
        row.title = tr("Plugin Integration Error", "ERROR TITLE for Plugin Integration error");
        // The address goes in through the placeholder, so it can change without touching the
        // translated sentence. The text uses HTML tags, and a literal angle bracket or ampersand
        // added to it would have to be escaped.
        row.description =
            tr("Could not locate .NET 4.7.2 on your system, click <a href=\"%1\">here</a> to download missing "
               "components and complete the installation. Restarting the application is recommended after "
               "completing installation.<br><br>Plugins may not work properly if required .NET version not "
               "installed.")
                .arg(QLatin1String(kDotNetDownloadUrl));
        // Goes with the anchor in the description; if the link is ever removed from the text, this
        // flag loses its reason.
        row.enableLinks = true;
        break;
    case LongLiveTokenExpiring: {
        // The fallback of -1 matches neither branch below, so without a session the title stays as
        // it was. A value of 0 gives "Re-login required today." and 3 gives "Re-login required in
        // 3 days." The description is not written for this id.
        const int days = m_Session ? m_Session->getLongLiveTokenDaysLeft() : -1;
        if (days == 0)
            row.title = tr("Re-login required today.", "ERROR TITLE Re-login required today.");
        else if (days > 0)
            row.title = tr("Re-login required in %1 days.", "ERROR TITLE Re-login required in %1 days.").arg(days);
        break;
    }
    case LongLiveTokenPermanentSaveFailed:
        row.title = tr("Error saving login information.", "ERROR TITLE for keychain write error.");
        row.description = tr("An error occurred while trying to save the credentials for automated login. Try "
                             "restarting the system and if the issue persists please contact your system "
                             "administrator.",
                             "ERROR DESCRIPTION writing token to keychain failed.");
        break;
    case InternalCertificateExpiring: {
        // The handler is reached through the session, so both steps can yield null. The texts are
        // written in either case, with 0 as the number of days when there is no handler.
        Zelq::LoginHandler* login = m_Session ? m_Session->getLoginHandler() : nullptr;
        row.title = tr("Client certificate expires soon", "WARNING");
        // With 12 days left the English text begins "Client Certificate about to expire in 12
        // day[s]". The number is not updated by itself as days pass; that takes another
        // setTexts().
        row.description = tr("Client Certificate about to expire in %1 day[s], Please contact your system "
                             "administrator.")
                              .arg(login ? login->getInternalCertExpiryDaysLeft() : 0);
        break;
    }
    case RedskyE911ServiceError:
        row.title = tr("E911 Service Error", "WARNING");
        // Takes its text from the same function as the reminder box, so banner and box tell the
        // user the same thing for the same accepted state.
        row.description = e911Text(isE911AddressAccepted());
        // The text contains bold, line break and font tags, which would be shown literally if the
        // row were treated as plain text.
        row.richText = true;
        row.action = EditE911Address;
        break;
    // These ids have no wording of their own, and their rows keep the title and description they
    // came with. Naming them lets the switch list each Id without a default branch.
    case XMPPAndSIP:
    case DNDActive:
    case CallForwardActive:
        break;
    }
}

// Returns HTML in both cases, so whoever shows it must have rich text enabled. The accepted state
// is passed in by the caller, and the method reads no setting itself.
QString ErrorInfoModel::e911Text(bool addressAccepted) const
{
    // No accepted address yet: the text asks for one and warns of the delay. The other text
    // assumes an address was given but could not be verified.
    if (!addressAccepted)
        return tr("<b>Address required for E911 service</b><br>The E911 service provides your location information "
                  "to the emergency services in the event you make an emergency call.<br><br><font "
                  "color=\"red\">Choosing not to add your address to the E911 service could result in a delayed "
                  "emergency service response.</font>");
    // The source markup has a malformed font tag that rich text shows as plain text; the lookup
    // keeps it (translations match it) and the shown text gets a well-formed tag.
    QString text = tr("<b>Unable to verify your E911 address</b> <br>We're unable to verify the address provided for the "
              "E911 service. Click 'Edit address' to check & edit your address.<br><br> < font color = "
              "\"red\">An incorrect or incomplete address could result in a delayed emergency service response. "
              "</font>");
    // The pattern allows blanks after the opening bracket, around the equals sign and before the
    // closing bracket, so translations with slightly different spacing are matched too. It turns <
    // font color = "red"> into <font color="red">, and a tag that is already well formed comes out
    // unchanged. The match is case-sensitive and needs the double quotes; a translation written
    // otherwise passes through as it is.
    text.replace(QRegularExpression(QStringLiteral("<\\s*font\\s+color\\s*=\\s*\"red\"\\s*>")),
                 QStringLiteral("<font color=\"red\">"));
    return text;
}

} // namespace Models
