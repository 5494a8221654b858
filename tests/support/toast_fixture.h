#pragma once

// A signed-in session with its provider factory, a notification manager on it, and any
// number of conversations with their state objects for the toasts; all go at the end, the
// manager (and so every toast) first.

#include "configured_session.h"

#include "Providers/factory.h"
#include "Utils/communication_session_ui_data.h"
#include "notification_manager.h"

#include <Zelq/Controllers/CommunicationSession.h>
#include <Zelq/Sessions/SessionManagerBase.h>

#include <QCoreApplication>
#include <QEvent>
#include <QMap>
#include <QVariant>

#include <memory>
#include <vector>

namespace TestSupport {

class ToastFixture
{
public:
    ToastFixture()
        : m_Session(QMap<int, QVariant>{}),
          m_Factory(std::make_unique<Providers::Factory>(session(), session()->contactsManager(), nullptr)),
          m_Manager(std::make_unique<NotificationManager>())
    {
        m_Manager->setProviderFactory(m_Factory.get());
    }
    ~ToastFixture()
    {
        m_Manager.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        m_UiData.clear();
        m_Conversations.clear();
        m_Factory.reset();
    }
    ToastFixture(const ToastFixture&) = delete;
    ToastFixture& operator=(const ToastFixture&) = delete;

    Zelq::Sessions::SessionManagerBase* session() const { return m_Session.session(); }
    Providers::Factory* factory() const { return m_Factory.get(); }
    NotificationManager* manager() const { return m_Manager.get(); }

    // A new conversation with jid in the given state bits, and its state object.
    Utils::CommunicationSessionUiData* conversation(const QString& jid, uint state = 0)
    {
        auto conversation = std::make_unique<Zelq::Controllers::CommunicationSession>(jid);
        conversation->setState(state);
        m_UiData.push_back(std::make_unique<Utils::CommunicationSessionUiData>(conversation.get(), m_Factory.get(),
                                                                               session(), nullptr, nullptr));
        m_Conversations.push_back(std::move(conversation));
        return m_UiData.back().get();
    }
    // A conversation whose chat is attached, so that its messages order its chat toast.
    Utils::CommunicationSessionUiData* chatConversation(const QString& jid)
    {
        Utils::CommunicationSessionUiData* uiData = conversation(jid);
        Zelq::Controllers::CommunicationSession* made = m_Conversations.back().get();
        made->setChat(made->makeChat(), true);
        return uiData;
    }
    // Ends the conversation of that state object: the core session goes first.
    void endConversation(Utils::CommunicationSessionUiData* uiData)
    {
        for (size_t i = 0; i < m_UiData.size(); ++i) {
            if (m_UiData[i].get() != uiData)
                continue;
            m_Conversations[i].reset();
            return;
        }
    }

private:
    ConfiguredSession m_Session;
    std::unique_ptr<Providers::Factory> m_Factory;
    std::unique_ptr<NotificationManager> m_Manager;
    // Parallel: the state object of conversation i is m_UiData[i].
    std::vector<std::unique_ptr<Zelq::Controllers::CommunicationSession>> m_Conversations;
    std::vector<std::unique_ptr<Utils::CommunicationSessionUiData>> m_UiData;
};

} // namespace TestSupport
