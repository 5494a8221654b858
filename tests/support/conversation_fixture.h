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
        m_Factory.reset();
    }
    ConversationFixture(const ConversationFixture&) = delete;
    ConversationFixture& operator=(const ConversationFixture&) = delete;

    Zelq::Sessions::SessionManagerBase* session() const { return m_Session.session(); }
    Providers::Factory* factory() const { return m_Factory.get(); }
    void dropFactory() { m_Factory.reset(); }

    // A conversation the simulated service makes (Simulation::Service::createConversation
    // options), with its state object; null when the service refused it.
    Utils::CommunicationSessionUiData* simulated(const QString& jid, const QVariantMap& opts = {})
    {
        m_UiData.reset();
        if (simService()->createConversation(jid, opts).isEmpty())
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
    QPointer<Zelq::Controllers::CommunicationSession> m_Simulated;
    std::unique_ptr<Utils::CommunicationSessionUiData> m_UiData;
};

} // namespace TestSupport
