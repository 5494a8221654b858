#pragma once

// A signed-in session with its provider factory, a notification manager on it, and any
// number of conversations with their state objects for the toasts; all go at the end, the
// manager (and so every toast) first.

#include "configured_session.h"
#include "sim_part.h"

#include "Providers/factory.h"
#include "Utils/communication_session_ui_data.h"
#include "Utils/notification_manager.h"

#include <Zelq/Controllers/CommsSessionController.h>
#include <Zelq/Controllers/CommunicationSession.h>
#include <Zelq/Sessions/SessionManagerBase.h>

#include <QCoreApplication>
#include <QEvent>
#include <QMap>
#include <QVariant>
#include <QVariantMap>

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
        m_Factory.reset();
    }
    ToastFixture(const ToastFixture&) = delete;
    ToastFixture& operator=(const ToastFixture&) = delete;

    Zelq::Sessions::SessionManagerBase* session() const { return m_Session.session(); }
    Providers::Factory* factory() const { return m_Factory.get(); }
    NotificationManager* manager() const { return m_Manager.get(); }

    // A conversation the simulated service makes with jid, holding the parts the state bits
    // name (group, chat, call), and its state object.
    Utils::CommunicationSessionUiData* conversation(const QString& jid, uint state = 0)
    {
        using Session = Zelq::Controllers::CommunicationSession;
        QVariantMap opts;
        if (state & Session::Group)
            opts.insert(QStringLiteral("group"), true);
        if (state & Session::Chat)
            opts.insert(QStringLiteral("chat"), true);
        if (state & Session::Call)
            opts.insert(QStringLiteral("call"), 0);
        if (simConversations().createConversation(jid, opts).isEmpty())
            qFatal("ToastFixture: the service refused the conversation %s", qPrintable(jid));
        Session* made = nullptr;
        for (Session* session : session()->commsSessionController()->getSessions())
            if (session->jid() == jid)
                made = session;
        if (!made)
            qFatal("ToastFixture: no conversation %s", qPrintable(jid));
        m_UiData.push_back(std::make_unique<Utils::CommunicationSessionUiData>(made, m_Factory.get(), session(),
                                                                               nullptr, nullptr));
        return m_UiData.back().get();
    }
    // A conversation whose chat is attached, so that its messages order its chat toast.
    Utils::CommunicationSessionUiData* chatConversation(const QString& jid)
    {
        return conversation(jid, Zelq::Controllers::CommunicationSession::Chat);
    }
    // The service ends the conversation of that state object; its core session goes first.
    void endConversation(Utils::CommunicationSessionUiData* uiData)
    {
        if (Zelq::Controllers::CommunicationSession* session = uiData->getSession())
            simConversations().endConversation(session->jid());
    }

private:
    ConfiguredSession m_Session;
    std::unique_ptr<Providers::Factory> m_Factory;
    std::unique_ptr<NotificationManager> m_Manager;
    std::vector<std::unique_ptr<Utils::CommunicationSessionUiData>> m_UiData;
};

} // namespace TestSupport
