#pragma once

// A Team Telephony window over a session of the test's own configuration, made as the main
// window makes it: the session's factory, a communications window manager, a menu handler
// and the session's monitored lines. Deleted at the end unless the session shut it down.

#include "configured_session.h"
#include "Providers/factory.h"
#include "Utils/communications_window_manager.h"
#include "Utils/menu_handler.h"
#include "libqml/components/blf_window.h"

#include <Zelq/Contacts/Contacts.h>
#include <Zelq/Sessions/BlfHolder.h>

#include <QPointer>
#include <QTest>

#include <memory>

namespace TestSupport {

class BlfWindowFixture
{
public:
    explicit BlfWindowFixture(const QMap<int, QVariant>& configuration = {}) : m_Session(configuration) {}
    ~BlfWindowFixture()
    {
        delete m_Window.data();
        m_MenuHandler.reset();
        m_Comms.reset();
        m_Factory.reset();
    }
    BlfWindowFixture(const BlfWindowFixture&) = delete;
    BlfWindowFixture& operator=(const BlfWindowFixture&) = delete;

    Zelq::Sessions::SessionManagerBase* session() const { return m_Session.session(); }
    Utils::CommunicationsWindowManager* comms() const { return m_Comms.get(); }
    Utils::MenuHandler* menuHandler() const { return m_MenuHandler.get(); }
    QPointer<QML::BlfWindow>& window() { return m_Window; }

    // Null when the session never reports its busy-lamp controller.
    QML::BlfWindow* make(bool transferAllowed = true)
    {
        Zelq::Sessions::SessionManagerBase* s = session();
        if (!s || !s->getBlf() || !QTest::qWaitFor([s] { return s->getBlf()->blfController() != nullptr; }))
            return nullptr;
        m_Factory = std::make_unique<Providers::Factory>(s, s->contactsManager(), nullptr);
        m_Comms = std::make_unique<Utils::CommunicationsWindowManager>(nullptr, s->contactsManager(), nullptr);
        m_Comms->Initialize(s, m_Factory.get());
        m_MenuHandler = std::make_unique<Utils::MenuHandler>(s, m_Factory.get(), nullptr, s->config(), nullptr,
                                                             nullptr, m_Comms.get(), nullptr);
        m_Window = new QML::BlfWindow(s->contactsManager()->getContactsModel(0x4000), s, m_MenuHandler.get(),
                                      m_Factory.get(), m_Comms.get(), false, transferAllowed);
        return m_Window;
    }
    Zelq::Contacts::IContact* contact(const QString& jid) const
    {
        return session()->contactsManager()->getContactByJid(jid).Ptr();
    }

private:
    ConfiguredSession m_Session;
    std::unique_ptr<Providers::Factory> m_Factory;
    std::unique_ptr<Utils::CommunicationsWindowManager> m_Comms;
    std::unique_ptr<Utils::MenuHandler> m_MenuHandler;
    QPointer<QML::BlfWindow> m_Window;
};

} // namespace TestSupport
