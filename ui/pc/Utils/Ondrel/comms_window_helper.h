#pragma once

#include <Zelq/Utils/ContactCardModes.h>

#include <QList>
#include <QObject>
#include <QPointer>

namespace Zelq {
namespace Controllers {
class CommunicationSession;
}
namespace MediaEngine {
class CallBasePtr;
}
namespace Sessions {
class SessionManagerBase;
}
} // namespace Zelq

namespace Models {
class ErrorInfoModel;
}
namespace Providers {
class Factory;
}
namespace QML {
class CommunicationsWindow;
}

namespace Utils {

class CommunicationSessionUiData;
namespace Sounds {
class TemporaryFilePlayer;
}

namespace Ondrel {

// Meeting-only edition: turns the meeting's communication session into its one window,
// plays the outgoing ring tone while the meeting rings and ends the meeting session when the
// communication session goes.
class CommsWindowHelper : public QObject
{
    Q_OBJECT
public:
    CommsWindowHelper(Zelq::Sessions::SessionManagerBase* sessionManager,
                      Providers::Factory* factory, QObject* parent);
    ~CommsWindowHelper() override;

    // Null while there is no meeting window.
    QML::CommunicationsWindow* getWindow() const;

public slots:
    void commsSessionCreated(Zelq::Controllers::CommunicationSession* session, bool incoming,
                             Zelq::Utils::ContactCardModes::Mode mode);
    void sessionStateChanged(Zelq::Controllers::CommunicationSession* session, uint oldState,
                             uint newState, bool incoming, bool transferred);
    void sessionDestroyed();
    void callStateChanged(Zelq::MediaEngine::CallBasePtr* call);
    void videoStateChanged(Zelq::MediaEngine::CallBasePtr* call);

private:
    void updateOwnVideo(Zelq::MediaEngine::CallBasePtr* call);
    void releaseCurrentSession();
    void showChatMessages(Zelq::Controllers::CommunicationSession* session);

    QPointer<Zelq::Sessions::SessionManagerBase> m_SessionManager;
    QPointer<Providers::Factory> m_Factory;
    QPointer<CommunicationSessionUiData> m_UiData;
    QPointer<QML::CommunicationsWindow> m_Window;
    // Windows of communication sessions that ended, waiting for their deferred delete.
    QList<QPointer<QML::CommunicationsWindow>> m_RetiredWindows;
    Sounds::TemporaryFilePlayer* m_OutgoingSound;
    Models::ErrorInfoModel* m_ErrorInfoModel = nullptr;
    QPointer<Zelq::Controllers::CommunicationSession> m_Session;
};

} // namespace Ondrel
} // namespace Utils
