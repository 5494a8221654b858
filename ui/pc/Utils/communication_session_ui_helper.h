#pragma once

#include <Zelq/Contacts/ContactPtr.h>

#include <QList>
#include <QObject>
#include <QPointer>
#include <QStringList>
#include <QVariantList>

class QQuickItem;

namespace Zelq {
namespace Sessions {
class SessionManagerBase;
}
namespace MediaEngine {
class CallBasePtr;
}
namespace Controllers {
class CommunicationSession;
}
namespace Models {
class CommsSessionParticipants;
}
} // namespace Zelq

namespace Utils {

class CommunicationSessionUiData;

// Session-wide help for the conversation views; owned by the session's factory.
class CommunicationSessionUiHelper : public QObject
{
    Q_OBJECT
public:
    // The window manager and the call-services enabler are held guarded; either may be null.
    CommunicationSessionUiHelper(Zelq::Sessions::SessionManagerBase* session, QObject* commsWindowManager,
                                 QObject* callServicesEnabler, QObject* parent);

    Zelq::Sessions::SessionManagerBase* getSession() const { return m_Session; }
    QObject* getCommsWindowManager() const { return m_CommsWindowManager; }
    QObject* getCallServicesEnabler() const { return m_CallServicesEnabler; }

    // A conversation's title for its tab, window, list entry and the drop questions; empty
    // when the object is not a conversation or the session has no contacts.
    Q_INVOKABLE QString getFormCommunicationTitle(QObject* session) const;
    QString getFormCommunicationTitle(const Zelq::Controllers::CommunicationSession* session) const;
    // The line under a call's title for a core call state: calling, ringing here, in a
    // call, on hold, else disconnected.
    Q_INVOKABLE QString getCallStateText(int callState) const;
    // Names of the contact with that chat address; empty for an unknown address.
    Q_INVOKABLE QString getDisplayNameFromJid(const QString& jid) const;
    Q_INVOKABLE QString getContactNameFromUid(const QString& uid) const;
    Q_INVOKABLE QString getAvatarIdFromJid(const QString& jid) const;
    // A group's participant summary: at most three sorted names and "+ n more".
    Q_INVOKABLE QString formParticipantList(const QStringList& jids) const;
    QString formParticipantList(Zelq::Models::CommsSessionParticipants* participants) const;
    // The title of a new space with these contacts: "Ann + Bob + 1 other(s)"; empty for fewer
    // than two.
    QString formChatTitleFromParticipants(const QList<Zelq::Contacts::ContactPtr>& contacts) const;
    // Whether the conversation has a window of its own; false once the window manager is gone.
    Q_INVOKABLE bool isSessionInWin(QObject* session) const;
    // The conversation's state object, null when the window manager knows none.
    Q_INVOKABLE Utils::CommunicationSessionUiData* getSessionUiData(
        Zelq::Controllers::CommunicationSession* session) const;
    // The stored choice that the room information pane is open (on by default).
    bool isRoomInfoPaneSettingOn() const;
    // Binds the local or remote video of the conversation's call to the item's renderer; an
    // item that is no video item (or none) detaches it.
    Q_INVOKABLE void setVideoRenderer(bool local, QQuickItem* item, QObject* session,
                                      bool forPluvoShare = false) const;

    // A conversation's call menu (menuActions: its Actions::CommunicationsWindowMenuActions):
    // the action of that type; record start lives in the record sub-menu when there is one.
    Q_INVOKABLE QObject* getCallMenuAction(QObject* menuActions, int actionId) const;
    // The recording entries' icons by the call's recording state; empty for other entries.
    Q_INVOKABLE QString getCallActionIcon(QObject* menuActions, QObject* session, int actionId) const;
    // The entries of a transfer, add-participants or record sub-menu; empty otherwise.
    Q_INVOKABLE QVariantList getCallSubMenu(QObject* menuActions, QObject* session, int actionId) const;
    // Rewrites a caller name in place into the title of an executive's call: the caller
    // "is calling for" the diverting executive when the assistant takes it, "on behalf of"
    // the executive when the assistant places it. Unchanged without an executive handler.
    void getExecutiveCallTitle(QString& name, Zelq::MediaEngine::CallBasePtr* call) const;

private:
    QString callTitle(const Zelq::Controllers::CommunicationSession* session) const;
    QString roomTitle(const Zelq::Controllers::CommunicationSession* session) const;
    QString groupTitle(const Zelq::Controllers::CommunicationSession* session) const;
    QString summary(QStringList names) const;

    QPointer<Zelq::Sessions::SessionManagerBase> m_Session;
    QPointer<QObject> m_CommsWindowManager;
    QPointer<QObject> m_CallServicesEnabler;
};

} // namespace Utils
