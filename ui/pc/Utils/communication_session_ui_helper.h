#pragma once

#include <QObject>
#include <QPointer>
#include <QVariantList>

namespace Zelq {
namespace Sessions {
class SessionManagerBase;
}
} // namespace Zelq
namespace Zelq {
namespace MediaEngine {
class CallBasePtr;
}
namespace Controllers {
class CommunicationSession;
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

    // A conversation's tab title: a group's room subject, else the party's name, else its
    // address; empty without conversation.
    Q_INVOKABLE QString getFormCommunicationTitle(QObject* session) const;
    // The line under a call's title for a core call state: calling, ringing here, in a
    // call, on hold, else disconnected.
    Q_INVOKABLE QString getCallStateText(int callState) const;
    // Whether the conversation has a window of its own; false once the window manager is gone.
    Q_INVOKABLE bool isSessionInWin(QObject* session) const;
    // The conversation's state object, null when the window manager knows none.
    Q_INVOKABLE Utils::CommunicationSessionUiData* getSessionUiData(
        Zelq::Controllers::CommunicationSession* session) const;
    // The stored choice that the room information pane is open (on by default).
    bool isRoomInfoPaneSettingOn() const;
    // Binds, or with a null renderer detaches, the local (1) or remote (0) video renderer of
    // the conversation's call.
    void setVideoRenderer(int which, QObject* renderer, QObject* session, int) const;

    // A conversation's call menu: the menu actions' QAction whose data is the action id.
    Q_INVOKABLE QObject* getCallMenuAction(QObject* menuActions, int actionId) const;
    // Its icon name, empty without the entry.
    Q_INVOKABLE QString getCallActionIcon(QObject* menuActions, QObject* session, int actionId) const;
    // The entries of its sub-menu, empty without one.
    Q_INVOKABLE QVariantList getCallSubMenu(QObject* menuActions, QObject* session, int actionId) const;
    // Rewrites a caller name in place into the title of an executive's call: the caller
    // "is calling for" the diverting executive when the assistant takes it, "on behalf of"
    // the executive when the assistant places it. Unchanged without an executive handler.
    void getExecutiveCallTitle(QString& name, Zelq::MediaEngine::CallBasePtr* call) const;

private:
    QPointer<Zelq::Sessions::SessionManagerBase> m_Session;
    QPointer<QObject> m_CommsWindowManager;
    QPointer<QObject> m_CallServicesEnabler;
};

} // namespace Utils
