#include "Dialogs/password_change_notification.h"

#include "Utils/connect_check.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

namespace Dialogs {

using Zelq::Utils::Credentials::CredentialsData;
using Zelq::Utils::Credentials::Type;

PasswordChangeNotification::PasswordChangeNotification(
    const Zelq::Utils::Credentials::UserCredentials& credentials, int credentialKind, bool,
    bool alwaysOnTop, bool, QWidget* parent)
    : Widgets::Window(parent, alwaysOnTop, true),
      m_Credentials(credentials),
      m_CredentialKind(credentialKind)
{
    setTitle(tr("Password"));
    auto* layout = new QVBoxLayout(this);
    m_Text = new QLabel(this);
    m_Text->setWordWrap(true);
    layout->addWidget(m_Text);
    auto* form = new QFormLayout;
    m_OldPassword = new QLineEdit(this);
    m_NewPassword = new QLineEdit(this);
    m_ConfirmPassword = new QLineEdit(this);
    for (QLineEdit* edit : {m_OldPassword, m_NewPassword, m_ConfirmPassword})
        edit->setEchoMode(QLineEdit::Password);
    form->addRow(tr("Current password:"), m_OldPassword);
    form->addRow(tr("New password:"), m_NewPassword);
    form->addRow(tr("Confirm password:"), m_ConfirmPassword);
    layout->addLayout(form);
    m_Buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    layout->addWidget(m_Buttons);
    CHECKED_CONNECT(m_Buttons, &QDialogButtonBox::accepted, this,
                    &PasswordChangeNotification::onAccepted);
    CHECKED_CONNECT(m_Buttons, &QDialogButtonBox::rejected, this,
                    &PasswordChangeNotification::onRejected);
}

PasswordChangeNotification::~PasswordChangeNotification() = default;

QString PasswordChangeNotification::text() const { return m_Text->text(); }

void PasswordChangeNotification::showPasswordChangeRequired() { showInMode(PasswordChangeRequired); }

void PasswordChangeNotification::showExpiryNotification() { showInMode(ExpiryNotification); }

void PasswordChangeNotification::showInMode(Mode mode)
{
    m_Mode = mode;
    const int days = m_Credentials.getCredentials(static_cast<Type>(m_CredentialKind)).daysToExpiry;
    if (mode == PasswordChangeRequired || days < 0)
        m_Text->setText(tr("Your password has expired. Please change it to continue."));
    else
        m_Text->setText(tr("Your password will expire in %n day(s).", nullptr, days));
    showAndActivate();
}

void PasswordChangeNotification::onAccepted()
{
    const QString newPassword = m_NewPassword->text();
    if (newPassword.isEmpty() || newPassword != m_ConfirmPassword->text()) {
        m_Text->setText(tr("The new passwords do not match."));
        return;
    }
    m_Pending = m_Credentials.getCredentials(static_cast<Type>(m_CredentialKind));
    m_Pending.password = newPassword;
    m_WaitingForResult = true;
    m_Buttons->setEnabled(false);
    emit sendCredentials(m_OldPassword->text(), newPassword);
}

void PasswordChangeNotification::onRejected()
{
    if (m_Mode == ExpiryNotification)
        emit expiryNotifyCancelled();
    else
        emit pwdUpdateFailedOrCancelled();
    close();
}

void PasswordChangeNotification::passwordChangeResult(bool succeeded)
{
    if (!m_WaitingForResult)
        return;
    m_WaitingForResult = false;
    m_Buttons->setEnabled(true);
    if (!succeeded) {
        m_Text->setText(tr("The password could not be changed."));
        emit pwdUpdateFailedOrCancelled();
        return;
    }
    // Only a password the server accepted goes to the local store.
    m_Credentials.setCredentials(static_cast<Type>(m_CredentialKind), m_Pending);
    emit saveCredentials(m_Credentials);
    emit pwdUpdateSuccessful();
    close();
}

void PasswordChangeNotification::pwdUpdateNetworkError()
{
    if (!m_WaitingForResult)
        return;
    m_WaitingForResult = false;
    m_Buttons->setEnabled(true);
    m_Text->setText(tr("Unable to reach the server. Please try again later."));
}

} // namespace Dialogs
