/*
 * Asks for confirmation before a chat room is deleted. Either button first stores the check box
 * through checkAlwaysAskStatus and then closes the window; only Yes goes on to emit accepted with
 * the room's JID, and the deletion itself is left to whoever listens. Qt calls the slots of one
 * signal in the order they were connected, so the sequence in the constructor matters.
 */
#include "Dialogs/delete_room_dialog.h"

#include "Utils/connect_check.h"
#include "ui_delete_room_dialog.h"

#include <Zelq/Sessions/SessionManagerBase.h>
#include <Zelq/Setting/Settings.h>

#include <QEvent>

namespace Dialogs {

DeleteRoomDialog::DeleteRoomDialog(const QString& roomJid, const QString& roomName,
                                   Zelq::Sessions::SessionManagerBase* session, QWidget* parent)
    : Widgets::Window(parent, false, true)
    , m_Ui(new Ui::ConfirmRoomDeletion)
    , m_Jid(roomJid)
    , m_RoomName(roomName)
    , m_Session(session)
{
    m_Ui->setupUi(this);
    setCanMaximize(false);
    setResizable(false);
    setQuestion();
    // Delete stores the box, closes and only then reports; the window goes later.
    CHECKED_CONNECT(m_Ui->yesButton, &QPushButton::clicked, this, &DeleteRoomDialog::checkAlwaysAskStatus);
    // No stores the box as well, so a changed preference is kept even when the room stays.
    CHECKED_CONNECT(m_Ui->noButton, &QPushButton::clicked, this, &DeleteRoomDialog::checkAlwaysAskStatus);
    CHECKED_CONNECT(m_Ui->yesButton, &QPushButton::clicked, this, &QWidget::close);
    CHECKED_CONNECT(m_Ui->noButton, &QPushButton::clicked, this, &QWidget::close);
    CHECKED_CONNECT(m_Ui->yesButton, &QPushButton::clicked, this, &DeleteRoomDialog::cbAccepted);
}

DeleteRoomDialog::~DeleteRoomDialog() { delete m_Ui; }

void DeleteRoomDialog::setQuestion()
{
    m_Ui->label->setText(tr("Are you sure you want to delete %1?").arg(m_RoomName));
}

void DeleteRoomDialog::checkAlwaysAskStatus()
{
    // The QPointer turns null by itself when the session is destroyed.
    if (!m_Session)
        return;
    Zelq::Setting::Settings(0, m_Session->userLocalData())
        .setValue(Zelq::Setting::SettingKey(Zelq::Setting::AskBeforeDeletingRoom),
                  m_Ui->alwaysAskCheckBox->isChecked());
}

void DeleteRoomDialog::cbAccepted(bool) { emit accepted(m_Jid); }

void DeleteRoomDialog::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange) {
        const bool ask = m_Ui->alwaysAskCheckBox->isChecked();
        m_Ui->retranslateUi(this);
        m_Ui->alwaysAskCheckBox->setChecked(ask);
        // retranslateUi resets the label, so the question with the room name is set again after
        // it.
        setQuestion();
    }
    Widgets::Window::changeEvent(event);
}

} // namespace Dialogs
