#pragma once

#include "Widgets/window.h"

#include <Zelq/Sessions/SubSession.h>
#include <Zelq/Utils/SharedPointer.h>

#include <QRegExp>
#include <QXmppDataForm.h>

class QRegExpValidator;

namespace Ui {
class ConfigureRoomDialog;
}

namespace Zelq {
namespace Contacts {
class Contacts;
}
} // namespace Zelq

namespace Models {
namespace Chat {
class RoomMembersModel;
}
} // namespace Models

namespace Dialogs {

// Creates or edits a group-chat room through the configuration form the server sent: its
// name, private or public, history and, when editing, members to remove. Talks to no server:
// the submitted form leaves through roomConfigAccepted. Deleted when closed.
class ConfigureRoom : public Widgets::Window
{
    Q_OBJECT
public:
    // maxHistory: recent messages a joining member sees when history is on.
    ConfigureRoom(const QString& jid, const QXmppDataForm& form, bool createMode, int maxHistory,
                  Zelq::Utils::SharedPointer<Zelq::Contacts::Contacts> contacts, QWidget* parent);
    ~ConfigureRoom() override;

    QString roomJid() const { return m_Jid; }
    bool isCreateMode() const { return m_CreateMode; }
    Models::Chat::RoomMembersModel* membersModel() const { return m_MembersModel; }

    void addRoomMembers(const QStringList& jids);
    bool handleClose() override;
    QString getHelpContext() const override;

signals:
    void roomConfigAccepted(const QString& jid, const QXmppDataForm& configuration, bool createMode);
    void roomConfigCanceled(const QString& jid);
    void removeParticipants(const QString& roomJid, const QStringList& jids);

public slots:
    void accepted();
    void enableCreateIfValidName();
    void removeClicked();
    void privateStatusChanged(bool isPrivate);
    void enableCreate();
    void disableCreate();
    void onXmppSessionStateChanged(const Zelq::Sessions::SubSession* session,
                                   Zelq::Sessions::SubSession::State state);

protected:
    void changeEvent(QEvent* event) override;

private:
    void setTexts();
    void readForm();

    Ui::ConfigureRoomDialog* m_Ui;
    QString m_Jid;
    QXmppDataForm m_Form;
    bool m_CreateMode;
    bool m_CanCreate = true;
    bool m_Accepted = false;
    int m_MaxHistory;
    QRegExp m_NameCleanup;
    QRegExpValidator* m_NameValidator;
    Models::Chat::RoomMembersModel* m_MembersModel = nullptr;
};

} // namespace Dialogs
