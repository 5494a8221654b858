/*
 * Shows a password field in a popup and reports the outcome through one of two signals, each
 * carrying the room JID. okClicked(), cancelClicked() and handleClose() share m_Answered, which
 * records that an answer has gone out, so that closing does not add a cancellation to it. The
 * error line follows m_Reason and is rebuilt when the language changes.
 */
#include "Widgets/Conference/xmpp_password_dialog.h"

#include "Utils/connect_check.h"
#include "ui_xmpp_password_dialog.h"

#include <Zelq/Controllers/ChatError.h>
#include <Zelq/Services/Xmpp/XmppJidValidator.h>

#include <QEvent>
#include <QXmppUtils.h>

namespace Widgets {
namespace Conference {

XmppPasswordDialog::XmppPasswordDialog(const QString& roomJid, int reason, bool alwaysOnTop)
    : PopupWindow(alwaysOnTop, true, nullptr), m_RoomJid(roomJid), m_ui(new Ui::ChatroomPassword), m_Reason(reason)
{
    setAttribute(Qt::WA_DeleteOnClose);
    auto* content = new QWidget(this);
    m_ui->setupUi(content);
    setErrorText();

    // The field starts empty, so OK stays disabled until passwordEdited() sees text. textEdited
    // fires for user input only, not for the clear() in okClicked().
    m_ui->okButton->setEnabled(false);
    m_ui->passwordEdit->setFocus(Qt::PopupFocusReason);
    setFocusProxy(m_ui->passwordEdit);

    CHECKED_CONNECT(m_ui->okButton, &QPushButton::clicked, this, &XmppPasswordDialog::okClicked);
    CHECKED_CONNECT(m_ui->cancelButton, &QPushButton::clicked, this, &XmppPasswordDialog::cancelClicked);
    CHECKED_CONNECT(m_ui->passwordEdit, &QLineEdit::textEdited, this, &XmppPasswordDialog::passwordEdited);
    CHECKED_CONNECT(m_ui->passwordEdit, &QLineEdit::returnPressed, this, &XmppPasswordDialog::okClicked);

    // The validator tells rooms by the whole JID: its user part alone names no room type.
    const bool adHoc = Zelq::Services::Xmpp::XmppJidValidator::getRoomType(QXmppUtils::jidToBareJid(roomJid))
                       == Zelq::Services::Xmpp::XmppJidValidator::AdHocRoom;
    setPopupTitle(adHoc ? tr("Group Chat") : roomJid);

    setContent(content, 0);
    setMinimumWidth(250);
    adjustSize();
}

// This frees only the struct of pointers; the widgets themselves belong to the content widget and
// go with their Qt parent.
XmppPasswordDialog::~XmppPasswordDialog() { delete m_ui; }

void XmppPasswordDialog::setErrorText()
{
    switch (m_Reason) {
    case Zelq::Controllers::ChatError::PasswordRequired:
        m_ui->errorLabel->setText(tr("A password is required to enter this room", "ERROR"));
        break;
    case Zelq::Controllers::ChatError::IncorrectPassword:
        m_ui->errorLabel->setText(tr("Incorrect password", "ERROR"));
        break;
    default:
        m_ui->errorLabel->clear();
        break;
    }
}

void XmppPasswordDialog::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange)
        setErrorText();
    PopupWindow::changeEvent(event);
}

void XmppPasswordDialog::passwordEdited(const QString& pw) { m_ui->okButton->setEnabled(!pw.isEmpty()); }

void XmppPasswordDialog::okClicked()
{
    // Return in the field reaches this slot even while the button is disabled, so emptiness is
    // checked again.
    if (m_ui->passwordEdit->text().isEmpty())
        return;
    // Set before close(), because handleClose() reports a cancellation while this is still false.
    m_Answered = true;
    emit passwordEntered(m_RoomJid, m_ui->passwordEdit->text());
    // The typed text does not linger in the widget.
    m_ui->passwordEdit->clear();
    close();
}

void XmppPasswordDialog::cancelClicked()
{
    m_Answered = true;
    emit passwordEnterCanceled(m_RoomJid);
    close();
}

bool XmppPasswordDialog::handleClose()
{
    // Closed by its frame: the pending join is still answered, so the room does not wait.
    if (!m_Answered) {
        m_Answered = true;
        emit passwordEnterCanceled(m_RoomJid);
    }
    return PopupWindow::handleClose();
}

} // namespace Conference
} // namespace Widgets
