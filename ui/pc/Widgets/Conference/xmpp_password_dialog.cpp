#include "Widgets/Conference/xmpp_password_dialog.h"

#include "Utils/connect_check.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace Widgets {
namespace Conference {

XmppPasswordDialog::XmppPasswordDialog(const QString& roomJid, Zelq::Controllers::ChatError::ChatRoomJoinError error,
                                       QWidget* parent)
    : Window(parent, false, true), m_RoomJid(roomJid), m_Message(new QLabel(this)), m_Password(new QLineEdit(this)),
      m_Buttons(new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this))
{
    setTitle(tr("Room Password"));
    m_Message->setText(error == Zelq::Controllers::ChatError::IncorrectPassword
                           ? tr("Incorrect password")
                           : tr("A password is required to enter this room"));
    m_Message->setWordWrap(true);
    m_Message->setBuddy(m_Password);
    m_Password->setEchoMode(QLineEdit::Password);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_Message);
    layout->addWidget(m_Password);
    layout->addWidget(m_Buttons);
    setFocusProxy(m_Password);
    CHECKED_CONNECT(m_Buttons, &QDialogButtonBox::accepted, this, &XmppPasswordDialog::accept);
    CHECKED_CONNECT(m_Buttons, &QDialogButtonBox::rejected, this, &QWidget::close);
    CHECKED_CONNECT(m_Password, &QLineEdit::returnPressed, this, &XmppPasswordDialog::accept);
    CHECKED_CONNECT(m_Password, &QLineEdit::textChanged, this, [this](const QString& text) {
        m_Buttons->button(QDialogButtonBox::Ok)->setEnabled(!text.isEmpty());
    });
    m_Buttons->button(QDialogButtonBox::Ok)->setEnabled(false);
}

void XmppPasswordDialog::accept()
{
    if (m_Password->text().isEmpty())
        return;
    m_Answered = true;
    emit passwordEntered(m_RoomJid, m_Password->text());
    // The entered text does not linger in the widget.
    m_Password->clear();
    close();
}

bool XmppPasswordDialog::handleClose()
{
    if (!m_Answered) {
        m_Answered = true;
        emit passwordEnterCanceled(m_RoomJid);
    }
    return Window::handleClose();
}

} // namespace Conference
} // namespace Widgets
