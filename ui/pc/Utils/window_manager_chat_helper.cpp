#include "Utils/window_manager_chat_helper.h"

#include "Providers/factory.h"
#include "Utils/communication_session_ui_data.h"
#include "notification_manager.h"

#include <Zelq/Contacts/Contacts.h>
#include <Zelq/Controllers/ChatInterface.h>
#include <Zelq/Controllers/CommunicationSession.h>
#include <Zelq/Sessions/SessionManagerBase.h>

namespace Utils {

WindowManagerChatHelper::WindowManagerChatHelper(NotificationManager* notificationManager, QObject* parent)
    : QObject(parent), m_NotificationManager(notificationManager)
{
}

void WindowManagerChatHelper::Initialize(Zelq::Utils::SharedPointer<Zelq::Contacts::Contacts> contacts,
                                         Zelq::Sessions::SessionManagerBase* session,
                                         Providers::Factory* factory)
{
    m_Contacts = contacts;
    m_Session = session;
    m_Factory = factory;
}

bool WindowManagerChatHelper::setChatInComWin(CommunicationSessionUiData* uiData)
{
    return uiData && uiData->getSession() && uiData->getSession()->getChatInterface();
}

void WindowManagerChatHelper::showChatNotification(CommunicationSessionUiData* uiData, bool onMainScreen,
                                                   bool oneToOneTone)
{
    if (!uiData)
        return;
    if (onMainScreen) {
        if (oneToOneTone)
            playIncomingMessageSound();
        return;
    }
    emit chatNotificationRequested(uiData, onMainScreen);
}

bool WindowManagerChatHelper::isOneToOneChatNotification(CommunicationSessionUiData* uiData)
{
    Zelq::Controllers::CommunicationSession* session = uiData ? uiData->getSession() : nullptr;
    Zelq::Controllers::ChatInterface* chat = session ? session->getChatInterface() : nullptr;
    return chat && !chat->isMultiUserRoom();
}

void WindowManagerChatHelper::playIncomingMessageSound() { emit incomingMessageSoundRequested(); }

} // namespace Utils
