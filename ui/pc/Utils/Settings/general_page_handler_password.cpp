// The General page's Update password group. Passwords never reach the log.
#include "Utils/Settings/general_page_handler.h"

#include "Utils/Settings/settings_config.h"
#include "Utils/Settings/settings_item.h"
#include "Utils/Settings/settings_section.h"
#include "Utils/connect_check.h"
#include "Utils/forgot_password_url.h"
#include "Utils/session_state_watcher_enabler.h"

#include <Kwo/Core/Logging/Logger.h>
#include <Zelq/Configuration/Config.h>
#include <Zelq/Configuration/ConfigKey.h>
#include <Zelq/Sessions/SessionManagerBase.h>
#include <Zelq/Setting/Settings.h>
#include <Zelq/Utils/Credentials/CredentialsManager.h>

#include <QDesktopServices>
#include <QUrl>

namespace Utils {
namespace Settings {

// Builds the switch and, as its children, the current password, the optional help link, the new
// password and its repeat, in that order. Nothing is added without a session, its configuration,
// or the flag that says password change is offered.
void GeneralPageHandler::populateUpdatePasswordSettings(SettingsSection* section, const SettingsConfig& config,
                                                        QObject* parent)
{
    Zelq::Sessions::SessionManagerBase* session = config.getSession();
    Zelq::Configuration::Config* values = session ? session->config() : nullptr;
    if (!values || !values->value(Zelq::Configuration::KPasswordChangeOffered).toBool())
        return;

    // The switch has to exist before the fields, since addUpdatePasswordInputField adds each of
    // them to m_UpdatePasswordItem.
    m_UpdatePasswordItem = new SettingsItem(SettingsItemType::SwitchWithColumn, this,
                                            SettingsItemTextId::UpdatePassword, parent);
    CHECKED_CONNECT(m_UpdatePasswordItem.data(), &SettingsItem::onChanged, this,
                    &GeneralPageHandler::passwordUpdateSwitchChanged);
    if (m_NetworkEnabler)
        m_NetworkEnabler->connect(m_UpdatePasswordItem.data());
    section->addItem(m_UpdatePasswordItem);

    m_CurrentPasswordItem = addUpdatePasswordInputField(SettingsItemTextId::CurrentPassword, m_UpdatePasswordItem);
    // An address made only of blanks counts as none: two spaces trim to an empty string and the
    // link is left out.
    if (!Zelq::Setting::Settings::KForgotPasswordUrl.trimmed().isEmpty()) {
        auto* link = new SettingsItem(SettingsItemType::Link, this, SettingsItemTextId::ForgotPassword,
                                      m_UpdatePasswordItem);
        CHECKED_CONNECT(link, &SettingsItem::clicked, this, &GeneralPageHandler::forgotPasswordClicked);
        m_UpdatePasswordItem->addChildItem(link);
    }
    m_NewPasswordItem = addUpdatePasswordInputField(SettingsItemTextId::NewPassword, m_UpdatePasswordItem);
    // Both new-password fields start disabled, as the current password is still empty.
    // checkPassword opens them step by step.
    m_NewPasswordItem->setEnabled(false);
    m_VerifyNewPasswordItem = addUpdatePasswordInputField(SettingsItemTextId::VerifyNewPassword,
                                                          m_UpdatePasswordItem);
    m_VerifyNewPasswordItem->setEnabled(false);
}

// Two signals with different jobs are wired here. Typing runs checkPassword, which only enables or
// disables fields, while a changed value runs checkAndUpdatePassword, which may send the request.
SettingsItem* GeneralPageHandler::addUpdatePasswordInputField(SettingsItemTextId::Value textId, QObject* parent)
{
    auto* field = new SettingsItem(SettingsItemType::PasswordInputField, this, textId, parent);
    CHECKED_CONNECT(field, &SettingsItem::editedTextChanged, this, &GeneralPageHandler::checkPassword);
    CHECKED_CONNECT(field, &SettingsItem::valueChanged, this, &GeneralPageHandler::checkAndUpdatePassword);
    m_UpdatePasswordItem->addChildItem(field);
    return field;
}

// Looks at the text being typed, not at the committed value, so the next field opens before the
// present one is left. With a current password typed and no new one, the new field is open and the
// repeat closed. Emptying the current password closes both, even if the new field has text.
void GeneralPageHandler::checkPassword()
{
    GUARD_RETURN(m_CurrentPasswordItem && m_NewPasswordItem && m_VerifyNewPasswordItem);
    const bool current = !m_CurrentPasswordItem->getEditedText().isEmpty();
    m_NewPasswordItem->setEnabled(current);
    m_VerifyNewPasswordItem->setEnabled(current && !m_NewPasswordItem->getEditedText().isEmpty());
}

// Runs after a change of value in any of the three fields and sends the request once the switch is
// on, the current and new passwords are not empty, and the repeat equals the new one. Until then
// it only sets or clears error texts.
void GeneralPageHandler::checkAndUpdatePassword()
{
    GUARD_RETURN(m_UpdatePasswordItem && m_NewPasswordItem && m_VerifyNewPasswordItem);
    if (!m_UpdatePasswordItem->isOn() || m_CurrentPassword.isEmpty())
        return;
    // sender() is meaningful only while a signal is being delivered. Called directly, this method
    // would get null, match neither field and show no error.
    QObject* committed = sender();
    const bool ready = !m_NewPassword.isEmpty();
    if (!ready) {
        // The error is shown only when the new-password field itself was committed. Someone who
        // has just entered the current password is not yet told that the new one is empty.
        if (committed == m_NewPasswordItem && m_NewPasswordItem->isEnabled())
            m_NewPasswordItem->setErrorTextId(SettingsItemTextId::NewPasswordEmpty);
    } else {
        m_NewPasswordItem->setErrorTextId(SettingsItemTextId::NoError);
    }
    // Suppose "abc" is committed as new while the repeat is empty: the two differ, but no error
    // appears because the repeat was not the sender. Committing "abd" as the repeat shows the
    // error, and committing "abc" goes on to the request.
    if (m_NewPassword != m_VerifyNewPassword) {
        if (committed == m_VerifyNewPasswordItem && m_VerifyNewPasswordItem->isEnabled())
            m_VerifyNewPasswordItem->setErrorTextId(SettingsItemTextId::VerifyPasswordDifferentFromNewPassword);
        return;
    }
    m_VerifyNewPasswordItem->setErrorTextId(SettingsItemTextId::NoError);
    // Two empty passwords compare equal and get this far, so this check keeps an empty new
    // password from being sent.
    if (!ready)
        return;

    // The waiting mark must be set before the signal goes out. passwordChangeResult drops any
    // answer that finds the switch not waiting, so an answer given during the emit would otherwise
    // be lost.
    m_UpdatePasswordItem->setWaiting(true);
    m_UpdatePasswordItem->setErrorTextId(SettingsItemTextId::NoError);
    // Clears what the last failure left behind, so a new attempt does not carry its code or text.
    m_PasswordErrorCode = 0;
    m_PasswordErrorText.clear();
    emit updatePassword(m_CurrentPassword, m_NewPassword);
}

void GeneralPageHandler::passwordChangeResult(bool success, const Zelq::Qorx::QorxErrorInfo& errorInfo)
{
    // Only the change this page asked for: another page's answer must not store our
    // (empty) new password.
    if (!m_UpdatePasswordItem || !m_UpdatePasswordItem->isWaiting())
        return;
    m_UpdatePasswordItem->setWaiting(false);
    if (!success) {
        // Code and text are stored before the error id is set, so whatever reacts to the id
        // already finds the new values.
        m_PasswordErrorCode = errorInfo.getCode();
        // The server's text is shown as plain text, never as markup.
        m_PasswordErrorText = errorInfo.getMessage().toHtmlEscaped();
        m_UpdatePasswordItem->setErrorTextId(SettingsItemTextId::PasswordUpdateFailed);
        // The passwords and fields are left as they are after a failure, so the user can correct
        // one and try again.
        return;
    }

    if (m_CredentialsManager) {
        using namespace Zelq::Utils::Credentials;
        UserCredentials credentials;
        if (m_CredentialsManager->getCredentials(m_CredentialsManager->getLoginUsername(), credentials)) {
            CredentialsData account = credentials.getCredentials(Qorx);
            // Only an account that already has a stored password gets the new one. If none was
            // stored, a password change does not start storing it.
            if (!account.password.isEmpty()) {
                account.password = m_NewPassword;
                // The account is a local value here. The new password reaches the manager only by
                // being put back into the credentials and passed to updateCredentials.
                credentials.setCredentials(Qorx, account);
                m_CredentialsManager->updateCredentials(credentials);
            }
        }
    }
    if (m_SaveLoginItem)
        m_SaveLoginItem->setEnabled(false);
    // The passwords are not kept once the change is done; the switch stays on.
    for (SettingsItem* field : {m_CurrentPasswordItem.data(), m_NewPasswordItem.data(),
                                m_VerifyNewPasswordItem.data()}) {
        if (field) {
            // Committed value and typed text are both emptied, because checkPassword reads the
            // typed text and would otherwise still find the old password there.
            field->setValue(QString());
            field->setEditedText(QString());
        }
    }
    // Must come after the credentials update above, which still needs m_NewPassword.
    m_CurrentPassword.clear();
    m_NewPassword.clear();
    m_VerifyNewPassword.clear();
}

// Switching on changes nothing here. Switching off drops the committed passwords and all three
// error texts, so the group opens without old messages next time. checkAndUpdatePassword returns
// while the switch is off, so emptying the fields cannot start a request.
void GeneralPageHandler::passwordUpdateSwitchChanged(bool on)
{
    GUARD_RETURN(m_UpdatePasswordItem && m_CurrentPasswordItem && m_NewPasswordItem && m_VerifyNewPasswordItem);
    if (on)
        return;
    m_CurrentPasswordItem->setValue(QString());
    m_NewPasswordItem->setValue(QString());
    m_VerifyNewPasswordItem->setValue(QString());
    m_NewPasswordItem->setErrorTextId(SettingsItemTextId::NoError);
    m_VerifyNewPasswordItem->setErrorTextId(SettingsItemTextId::NoError);
    m_UpdatePasswordItem->setErrorTextId(SettingsItemTextId::NoError);
}

// An empty or relative address has no scheme and is logged instead of opened. QUrl keeps schemes
// in lower case, so an address written with HTTPS still matches.
void GeneralPageHandler::forgotPasswordClicked()
{
    const QUrl url = Utils::getForgotPasswordUrl();
    // Only a web page is handed to the system.
    if (url.scheme() != QLatin1String("http") && url.scheme() != QLatin1String("https")) {
        KWO_LOG(3) << "Forgot-password address is not a web address; not opened";
        return;
    }
    KWO_LOG(2) << "Opening pw help link: " << url.toString();
    QDesktopServices::openUrl(url);
}

} // namespace Settings
} // namespace Utils
