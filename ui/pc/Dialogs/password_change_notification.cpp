/*
 * Shows a password expiry notice and a change form in one window, driven by a single state number.
 * setState lays out the widgets for a state, okClicked chooses the next step from it, and the
 * outcome of a request comes back through passwordChangeResult or pwdUpdateNetworkError. The
 * window sends nothing itself: the passwords leave by the sendCredentials signal. Cancel and
 * closeEvent both go through report, which turns the final state into at most one closing signal.
 */
#include "Dialogs/password_change_notification.h"

#include "Utils/Settings/settings_item_text_id.h"
#include "Utils/Settings/settings_page_type.h"
#include "Utils/Settings/settings_section_type.h"
#include "Utils/connect_check.h"
#include "Utils/forgot_password_url.h"
#include "Utils/string_helper.h"

#include "ui_password_change_notification.h"

#include <Kwo/Core/Logging/Logger.h>
#include <Zelq/Setting/SettingKey.h>
#include <Zelq/Setting/Settings.h>

#include <QCloseEvent>
#include <QPushButton>

namespace Dialogs {

namespace {
// A marker, not a text for the user: setMessage swaps it for the current expiryText().
const QString kTextBasedOnExpiryDays = QStringLiteral("TextBasedOnExpiryDays");
const QString kWrongField = QStringLiteral("QLineEdit {border: 2px solid red}");
} // namespace

PasswordChangeNotification::PasswordChangeNotification(
    const Zelq::Utils::Credentials::UserCredentials& credentials,
    Zelq::Utils::Credentials::Type credentialsType, bool hasSession, bool alwaysOnTop,
    bool isUsingLoginServices, bool registerWindow)
    : PopupWindow(alwaysOnTop, registerWindow, nullptr),
      m_Ui(new Ui::passwordChange),
      m_ContentWidget(new QWidget),
      m_Credentials(credentials),
      m_CredentialsType(credentialsType),
      m_HasSession(hasSession),
      m_CheckPasswordText(tr("Check Password")),
      m_CannotBeEmptyText(tr("Cannot be Empty")),
      m_IsUsingLoginServices(isUsingLoginServices)
{
    KWO_LOG(2) << "Has session: " << hasSession << " and isUsingLoginServices: " << isUsingLoginServices;
    setMinimumSize(350, 110);
    // The window must be created with new, as closing it schedules its deletion.
    setAttribute(Qt::WA_DeleteOnClose);
    if (!hasSession) {
        setWindowModality(Qt::ApplicationModal);
        setCanMinimize(false);
    }
    setCanMaximize(false);
    setResizable(false);

    m_Ui->setupUi(m_ContentWidget);
    setContent(m_ContentWidget, 0);

    // With auto-default set, Enter presses whichever of the two buttons has the focus.
    m_Ui->buttons->button(QDialogButtonBox::Ok)->setAutoDefault(true);
    m_Ui->buttons->button(QDialogButtonBox::Cancel)->setAutoDefault(true);
    CHECKED_CONNECT(m_Ui->buttons->button(QDialogButtonBox::Ok), &QPushButton::clicked, this,
                    &PasswordChangeNotification::okClicked);
    CHECKED_CONNECT(m_Ui->buttons->button(QDialogButtonBox::Cancel), &QPushButton::clicked, this,
                    &PasswordChangeNotification::onCancelled);
    CHECKED_CONNECT(m_Ui->oldPassEdit, &QLineEdit::returnPressed, m_Ui->newPassEdit,
                    [this] { m_Ui->newPassEdit->setFocus(); });
    CHECKED_CONNECT(m_Ui->newPassEdit, &QLineEdit::returnPressed, m_Ui->newPassEdit2,
                    [this] { m_Ui->newPassEdit2->setFocus(); });
    CHECKED_CONNECT(m_Ui->newPassEdit2, &QLineEdit::returnPressed, this, &PasswordChangeNotification::okClicked);

    applyTexts();
    setState(Notice);
}

PasswordChangeNotification::~PasswordChangeNotification()
{
    // This frees only the struct of pointers; the widgets themselves go with m_ContentWidget.
    delete m_Ui;
    delete m_ContentWidget;
}

// Resets the accessible names from the labels, which also drops a warning that showWarning
// appended. The numbers do not match: newPassEdit belongs to newPassLabel3, newPassEdit2 to
// newPassLabel2.
void PasswordChangeNotification::applyTexts()
{
    m_Ui->oldPassEdit->setAccessibleName(m_Ui->oldPassLabel->text());
    m_Ui->newPassEdit->setAccessibleName(m_Ui->newPassLabel3->text());
    m_Ui->newPassEdit2->setAccessibleName(m_Ui->newPassLabel2->text());
}

void PasswordChangeNotification::showExpiryNotification()
{
    setMessage(kTextBasedOnExpiryDays);
    setState(Notice);
    showAndActivate();
}

void PasswordChangeNotification::showPasswordChangeRequired()
{
    setMessage(kTextBasedOnExpiryDays);
    setState(Form);
    showAndActivate();
}

QString PasswordChangeNotification::expiryText() const
{
    return Utils::StringHelper::passwordExpiryText(m_Credentials.getCredentials(m_CredentialsType).daysToExpiry);
}

void PasswordChangeNotification::setMessage(const QString& text)
{
    m_Ui->textLabel->setText(text == kTextBasedOnExpiryDays ? expiryText() : text);
    setAccessibleDescription(m_Ui->textLabel->text());
    resize(m_ContentWidget->sizeHint());
}

// Sets a common baseline first, then the exceptions of the state, so any state can follow any
// other. Calling it with the current state applies the texts again, as changeEvent does; entering
// Form empties the three fields.
void PasswordChangeNotification::setState(int state)
{
    m_State = state;
    QPushButton* ok = m_Ui->buttons->button(QDialogButtonBox::Ok);
    QPushButton* cancel = m_Ui->buttons->button(QDialogButtonBox::Cancel);
    m_Ui->inputWidget->setVisible(state == Form);
    const bool failed = state == Refused || state == NetworkError;
    //: ERROR
    setTitle(failed ? tr("Password update failed") : tr("Update Password"));
    // Relies on the numeric order of State: 0 gives "Update Now", 1 and 2 give "Update", 3 to 5
    // give "OK".
    ok->setText(state == Notice ? tr("Update Now") : state <= Sending ? tr("Update") : tr("OK"));
    ok->setAccessibleName(ok->text());
    cancel->setText(tr("Cancel"));
    ok->setEnabled(true);
    cancel->setEnabled(true);
    cancel->setVisible(true);
    m_Ui->rememberPwdcheckBox->setVisible(false);
    m_Ui->forgotPwdLink->setVisible(false);
    clearWarnings();

    switch (state) {
    case Form: {
        m_Ui->oldPassEdit->setFocus();
        if (!m_IsUsingLoginServices) {
            m_Ui->rememberPwdcheckBox->setVisible(true);
            m_Ui->rememberPwdcheckBox->setCheckable(true);
            m_Ui->rememberPwdcheckBox->setChecked(
                Zelq::Setting::Settings(1).value(Zelq::Setting::RememberPassword, false).toBool());
        }
        const QUrl forgot = Utils::getForgotPasswordUrl();
        if (!forgot.isEmpty()) {
            // Both values go in through one arg call; with chained calls the "%2" of an encoded
            // "%2F" in the address would be taken for the second placeholder. Escaping turns an
            // "&" in the query into "&amp;", as rich text needs.
            m_Ui->forgotPwdLink->setText(QStringLiteral("<a href=\"%1\">%2</a>")
                                             .arg(forgot.toString(QUrl::FullyEncoded).toHtmlEscaped(),
                                                  tr("Forgot Password?").toHtmlEscaped()));
            m_Ui->forgotPwdLink->setTextFormat(Qt::RichText);
            m_Ui->forgotPwdLink->setOpenExternalLinks(true);
            m_Ui->forgotPwdLink->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::LinksAccessibleByMouse
                                                         | Qt::LinksAccessibleByKeyboard);
            m_Ui->forgotPwdLink->setVisible(true);
        }
        setMessage(kTextBasedOnExpiryDays);
        m_Ui->oldPassEdit->clear();
        m_Ui->newPassEdit->clear();
        m_Ui->newPassEdit2->clear();
        clearWarnings();
        break;
    }
    // Both buttons are off while the answer is awaited, so the same form cannot be sent twice.
    case Sending:
        setMessage(tr("Sending request, please wait..."));
        ok->setEnabled(false);
        cancel->setEnabled(false);
        break;
    case Changed:
    case Refused:
        ok->setFocus();
        cancel->setVisible(false);
        break;
    case NetworkError:
        //: ERROR
        setMessage(tr("Password update failed. Please check your network connection."));
        ok->setFocus();
        cancel->setVisible(false);
        break;
    default:
        break;
    }
    resize(sizeHint());
}

void PasswordChangeNotification::clearWarnings()
{
    for (QLineEdit* edit : {m_Ui->oldPassEdit, m_Ui->newPassEdit, m_Ui->newPassEdit2})
        edit->setStyleSheet(QString());
    applyTexts();
    m_Ui->warningLabel->setVisible(false);
}

// Clearing first keeps one field marked at a time and stops the suffix from piling up: a name "X"
// becomes "X, Cannot be Empty", and after a second failed OK it is still that.
void PasswordChangeNotification::showWarning(QLineEdit* field, const QString& text)
{
    clearWarnings();
    m_Ui->warningLabel->setText(text);
    m_Ui->warningLabel->setVisible(true);
    field->setStyleSheet(kWrongField);
    field->setAccessibleName(field->accessibleName() + QStringLiteral(", ") + text);
    field->setFocus();
    adjustSize();
}

void PasswordChangeNotification::okClicked()
{
    KWO_LOG(2) << "Password dialog OK in state " << m_State;
    switch (m_State) {
    case Notice:
        // The notice changes no password itself. It asks for the settings page, and the close that
        // follows runs report through closeEvent.
        emit openSettings(Utils::Settings::SettingsPageType::General, Utils::Settings::SettingsSectionType::Login,
                          Utils::Settings::SettingsItemTextId::UpdatePassword);
        close();
        break;
    case Form:
        // The two new entries are checked here; the old password goes out as typed.
        if (m_Ui->newPassEdit->text().isEmpty()) {
            showWarning(m_Ui->newPassEdit, m_CannotBeEmptyText);
        } else if (m_Ui->newPassEdit->text() != m_Ui->newPassEdit2->text()) {
            showWarning(m_Ui->newPassEdit2, m_CheckPasswordText);
        } else {
            clearWarnings();
            // The state changes before the signal goes out. A receiver that answers inside the
            // emit then sets Changed or Refused last; the other order would overwrite its result
            // with Sending.
            setState(Sending);
            const bool remember = !m_IsUsingLoginServices && m_Ui->rememberPwdcheckBox->isChecked();
            Zelq::Setting::Settings(1).setValue(Zelq::Setting::RememberPassword, remember);
            emit sendCredentials(m_Ui->oldPassEdit->text(), m_Ui->newPassEdit2->text());
        }
        break;
    case Refused:
        setState(Form);
        break;
    // Reached from Changed and NetworkError, where OK just closes and report picks the signal by
    // state.
    default:
        onCancelled();
        break;
    }
}

void PasswordChangeNotification::onCancelled()
{
    KWO_LOG(2) << "Password dialog closed with session " << m_HasSession << " in state " << m_State;
    report();
    close();
}

// With a session, Notice, Form, Sending and Refused emit expiryNotifyCancelled, while Changed and
// NetworkError emit nothing. Without one, Changed emits pwdUpdateSuccessful and the other states
// emit pwdUpdateFailedOrCancelled(false).
void PasswordChangeNotification::report()
{
    // Once, whichever way the window closes.
    if (m_Reported)
        return;
    // Marked before emitting, so a receiver that closes the window from its slot causes no second
    // report.
    m_Reported = true;
    if (m_HasSession) {
        if (m_State != Changed && m_State != NetworkError)
            emit expiryNotifyCancelled();
    } else if (m_State == Changed) {
        emit pwdUpdateSuccessful();
    } else {
        emit pwdUpdateFailedOrCancelled(false);
    }
}

void PasswordChangeNotification::closeEvent(QCloseEvent* event)
{
    // A close by the frame reports as Cancel does.
    report();
    PopupWindow::closeEvent(event);
}

void PasswordChangeNotification::passwordChangeResult(bool succeeded, const Zelq::Qorx::QorxErrorInfo& error)
{
    KWO_LOG(2) << "Password change succeeded: " << succeeded;
    if (succeeded) {
        // The stored entry is read, given the new password and written back, so its other values
        // survive.
        Zelq::Utils::Credentials::CredentialsData data = m_Credentials.getCredentials(m_CredentialsType);
        // The input is hidden outside Form and emptied on entering it, so the field still holds
        // the password that was sent.
        data.password = m_Ui->newPassEdit2->text();
        m_Credentials.setCredentials(m_CredentialsType, data);
        emit saveCredentials(m_Credentials);
        // The message comes before the state, because setState keeps the text for Changed and
        // Refused and sizes the window to it.
        setMessage(tr("The password has been changed successfully."));
        setState(Changed);
    } else {
        //: ERROR
        setMessage(error.getMessage() + QStringLiteral("\n") + tr("Error Code:") + QString::number(error.getCode()));
        setState(Refused);
    }
}

void PasswordChangeNotification::pwdUpdateNetworkError()
{
    setState(NetworkError);
}

void PasswordChangeNotification::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange) {
        // retranslateUi puts back the form's own texts, so setState must follow to restore those
        // chosen by state.
        m_Ui->retranslateUi(m_ContentWidget);
        setState(m_State);
    }
    PopupWindow::changeEvent(event);
}

} // namespace Dialogs
