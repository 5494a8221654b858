#pragma once

#include "libqml/window/window.h"

#include <QPointer>

namespace Zelq {
namespace Sessions {
class SessionManagerBase;
}
} // namespace Zelq
namespace Providers {
class Factory;
}
namespace Utils {
class CommunicationSessionUiData;
}

namespace QML {

// The window of one conversation.
class CommunicationsWindow : public Window
{
    Q_OBJECT
public:
    CommunicationsWindow(Zelq::Sessions::SessionManagerBase* session,
                         Utils::CommunicationSessionUiData* uiData, QObject* creationData,
                         Providers::Factory* factory, int unused, QObject* commsUiHelper,
                         QObject* unused2, QObject* unused3);
    ~CommunicationsWindow() override;

    Utils::CommunicationSessionUiData* getUiData() const;
    // Loads the view and binds it to the conversation.
    bool Activate();

private:
    QPointer<Zelq::Sessions::SessionManagerBase> m_Session;
    QPointer<Utils::CommunicationSessionUiData> m_UiData;
    QPointer<Providers::Factory> m_Factory;
};

} // namespace QML
