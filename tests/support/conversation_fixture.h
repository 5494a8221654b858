#pragma once

// A signed-in session with its provider factory, on which a test builds conversations and
// their state objects; everything goes at the end, the state objects first.

#include "configured_session.h"

#include "Providers/factory.h"
#include "Utils/communication_session_ui_data.h"

#include <Zelq/Controllers/CommsSessionController.h>
#include <Zelq/Controllers/CommunicationSession.h>
#include <Zelq/MediaEngine/CallBasePtr.h>
#include <Zelq/Sessions/SessionManagerBase.h>

#include <QMap>
#include <QPointer>
#include <QStringList>
#include <QVariant>

#include <memory>
#include <sim_part.h>

namespace TestSupport {

class ConversationFixture
{
public:
    explicit ConversationFixture(const QMap<int, QVariant>& configuration = {},
                                 const QString& variant = QString(), const QStringList& features = {})
        : m_Session(configuration, features, variant),
          m_Factory(std::make_unique<Providers::Factory>(session(), session()->contactsManager(), nullptr))
    {
    }
    ~ConversationFixture()
    {
        m_UiData.reset();
        m_Conversation.reset();
        m_Factory.reset();
    }
    ConversationFixture(const ConversationFixture&) = delete;
    ConversationFixture& operator=(const ConversationFixture&) = delete;

    Zelq::Sessions::SessionManagerBase* session() const { return m_Session.session(); }
    Providers::Factory* factory() const { return m_Factory.get(); }
    void dropFactory() { m_Factory.reset(); }

    // A conversation with jid in the given state bits; the test may adjust it before the
    // state object is built over it.
    Zelq::Controllers::CommunicationSession* conversation(const QString& jid, uint state = 0)
    {
        m_UiData.reset();
        m_Conversation = std::make_unique<Zelq::Controllers::CommunicationSession>(jid);
        m_Conversation->setState(state);
        return m_Conversation.get();
    }
    void dropConversation() { m_Conversation.reset(); }

    Utils::CommunicationSessionUiData* uiData()
    {
        if (!m_UiData)
            m_UiData = std::make_unique<Utils::CommunicationSessionUiData>(
                m_Conversation.get(), m_Factory.get(), session(), nullptr, nullptr);
        return m_UiData.get();
    }

    // A call of that type with the other party; its state follows the simulated call server.
    Zelq::MediaEngine::CallBasePtr* addCall(int type)
    {
        const QString remote = m_Conversation->jid();
        const QString id = TestSupport::simCalls().incomingCall(remote);
        auto* call = new Zelq::MediaEngine::CallBasePtr(id, true, remote, type);
        m_Conversation->setCall(call);
        m_CallId = id;
        return call;
    }
    void setCallState(int state) { TestSupport::simCalls().setCallState(m_CallId, state); }

    // A conversation the simulated service makes (Simulation::Service::createConversation
    // options), with its state object; null when the service refused it.
    Utils::CommunicationSessionUiData* simulated(const QString& jid, const QVariantMap& opts = {})
    {
        m_UiData.reset();
        m_Conversation.reset();
        if (simConversations().createConversation(jid, opts).isEmpty())
            return nullptr;
        Zelq::Controllers::CommunicationSession* conversation = nullptr;
        for (Zelq::Controllers::CommunicationSession* made : session()->commsSessionController()->getSessions())
            if (made->jid() == jid)
                conversation = made;
        if (!conversation)
            return nullptr;
        m_Simulated = conversation;
        m_UiData = std::make_unique<Utils::CommunicationSessionUiData>(conversation, m_Factory.get(),
                                                                       session(), nullptr, nullptr);
        return m_UiData.get();
    }
    // The conversation of the last simulated(); null once the service ended it.
    Zelq::Controllers::CommunicationSession* simulatedSession() const { return m_Simulated; }

private:
    ConfiguredSession m_Session;
    std::unique_ptr<Providers::Factory> m_Factory;
    std::unique_ptr<Zelq::Controllers::CommunicationSession> m_Conversation;
    QPointer<Zelq::Controllers::CommunicationSession> m_Simulated;
    std::unique_ptr<Utils::CommunicationSessionUiData> m_UiData;
    QString m_CallId;
};

} // namespace TestSupport
