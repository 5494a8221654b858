#pragma once

#include <Zelq/Controllers/CommunicationSession.h>

#include "Utils/tab_data.h"

#include <QObject>
#include <QPointer>

namespace Zelq {
namespace Controllers {
class CommunicationSession;
}
namespace Sessions {
class SessionManagerBase;
}
} // namespace Zelq

namespace Providers {
class Factory;
}

namespace Utils {
namespace Actions {
class CommunicationsWindowMenuActions;
}

// The conversation state of one communication session.
class CommunicationSessionUiData : public TabData
{
    Q_OBJECT
public:
    CommunicationSessionUiData(Zelq::Controllers::CommunicationSession* session,
                               Providers::Factory* factory,
                               Zelq::Sessions::SessionManagerBase* sessionManager,
                               QObject* creationData, QObject* owner);

    // The user's close-confirmation preference, for every conversation.
    static void setCloseConfirmationEnabled(bool enabled);
    static bool isCloseConfirmationEnabled();

    // False when close confirmation is on and a call or share is active.
    bool canCloseWithoutConfirmation() const;
    bool hasActiveCallOrShare() const;
    void setShareActive(bool active);

    Zelq::Controllers::CommunicationSession* getSession() const { return m_Session; }
    void setContactCardMode(int mode) { m_ContactCardMode = mode; }
    int getContactCardMode() const { return m_ContactCardMode; }
    void setUiVisible(bool visible) { m_UiVisible = visible; }
    bool isUiVisible() const { return m_UiVisible; }
    // Detaches the call's video renderers from the views.
    void resetVideoRenderers();
    bool getUncheckedIncomingShare() const { return m_UncheckedIncomingShare; }
    void setUncheckedIncomingShare(bool unchecked);
    // The conversation's contact card; null until it has one.
    QObject* getContactCardData() const { return nullptr; }
    void setShowOwnVideo(bool show) { m_ShowOwnVideo = show; }
    bool getShowOwnVideo() const { return m_ShowOwnVideo; }
    void activateCall();
    void setMessageModel(QObject* model) { m_MessageModel = model; }
    QObject* getMessageModel() const { return m_MessageModel; }
    Actions::CommunicationsWindowMenuActions* getMenuActions() const { return m_MenuActions; }

signals:
    void showAndActivateWindow(bool force);
    void uncheckedIncomingShareChanged(bool checked);

private:
    QPointer<Zelq::Controllers::CommunicationSession> m_Session;
    QPointer<Providers::Factory> m_Factory;
    QPointer<Zelq::Sessions::SessionManagerBase> m_SessionManager;
    QPointer<QObject> m_MessageModel;
    int m_ContactCardMode = 0;
    bool m_UncheckedIncomingShare = false;
    bool m_UiVisible = false;
    bool m_ShowOwnVideo = false;
    bool m_ShareActive = false;
    Actions::CommunicationsWindowMenuActions* m_MenuActions = nullptr;
};

} // namespace Utils
