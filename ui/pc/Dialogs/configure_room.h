#pragma once

#include "Widgets/window.h"

#include <Zelq/Sessions/SubSession.h>
#include <Zelq/Utils/SharedPointer.h>

#include <QMap>
#include <QXmppDataForm.h>

class QDialogButtonBox;
class QLineEdit;
class QListWidget;
class QPushButton;

namespace Zelq {
namespace Contacts {
class Contacts;
}
} // namespace Zelq

namespace Dialogs {

// Creates or edits a group-chat room: its configuration form's text fields and, when
// editing, its members. Closing it without OK cancels; deleted when closed.
class ConfigureRoom : public Widgets::Window
{
    Q_OBJECT
public:
    // historyLength: recent messages a joining member sees ("muc#maxhistoryfetch").
    ConfigureRoom(const QString& roomJid, const QXmppDataForm& configuration, bool createMode, int historyLength,
                  Zelq::Utils::SharedPointer<Zelq::Contacts::Contacts> contacts, QWidget* parent);

    QString roomJid() const { return m_RoomJid; }
    bool isCreateMode() const { return m_CreateMode; }
    // The editor of a text field of the form, by its key; null when the form has none.
    QLineEdit* fieldEdit(const QString& key) const { return m_Edits.value(key); }
    QListWidget* memberList() const { return m_Members; }
    QPushButton* removeButton() const { return m_Remove; }
    QDialogButtonBox* buttonBox() const { return m_Buttons; }
    // The form as it would be submitted now.
    QXmppDataForm submittedForm() const;

    // Fills the member list once the room's members arrive.
    void addRoomMembers(const QStringList& members);
    bool handleClose() override;

signals:
    void roomConfigAccepted(const QString& jid, const QXmppDataForm& configuration, bool createMode);
    void roomConfigCanceled(const QString& jid);
    void removeParticipants(const QString& roomJid, const QStringList& jids);

public slots:
    // OK waits while the chat connection is down.
    void onXmppSessionStateChanged(const Zelq::Sessions::SubSession* subSession,
                                   Zelq::Sessions::SubSession::State state);

private:
    void accept();
    void removeSelected();
    QString memberName(const QString& jid) const;

    QString m_RoomJid;
    QXmppDataForm m_Form;
    bool m_CreateMode;
    int m_HistoryLength;
    Zelq::Utils::SharedPointer<Zelq::Contacts::Contacts> m_Contacts;
    QMap<QString, QLineEdit*> m_Edits;
    QListWidget* m_Members = nullptr;
    QPushButton* m_Remove = nullptr;
    QDialogButtonBox* m_Buttons;
    bool m_Answered = false;
};

} // namespace Dialogs
