#pragma once

#include <QObject>
#include <QPointer>

namespace Zelq {
namespace Sessions {
class SessionManagerBase;
}
} // namespace Zelq

namespace Utils {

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

private:
    QPointer<Zelq::Sessions::SessionManagerBase> m_Session;
    QPointer<QObject> m_CommsWindowManager;
    QPointer<QObject> m_CallServicesEnabler;
};

} // namespace Utils
