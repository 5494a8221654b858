#pragma once

// A signed-in session with configuration values of the test's own, its providers factory and
// a standing clock, for contact cards; everything is undone at the end.

#include "configured_session.h"
#include "manual_time.h"

#include "Providers/factory.h"
#include "Utils/contact_card_data.h"

#include <Zelq/Contacts/Contacts.h>
#include <Zelq/Contacts/IContact.h>
#include <Zelq/Sessions/SessionManagerBase.h>

#include <QMap>
#include <QVariant>

#include <memory>

namespace TestSupport {

class ContactCardFixture
{
public:
    explicit ContactCardFixture(const QMap<int, QVariant>& configuration)
        : m_Session(configuration)
        , m_Factory(std::make_unique<Providers::Factory>(session(), contacts(), nullptr))
        , m_Time(std::make_unique<ManualTime>())
    {
    }
    ~ContactCardFixture()
    {
        m_Time.reset();
        m_Factory.reset();
    }
    ContactCardFixture(const ContactCardFixture&) = delete;
    ContactCardFixture& operator=(const ContactCardFixture&) = delete;

    Zelq::Sessions::SessionManagerBase* session() const { return m_Session.session(); }
    Zelq::Utils::SharedPointer<Zelq::Contacts::Contacts> contacts() const
    {
        return session() ? session()->contactsManager() : Zelq::Utils::SharedPointer<Zelq::Contacts::Contacts>();
    }
    Providers::Factory* factory() const { return m_Factory.get(); }
    // Lets the simulated directory answer every question asked so far.
    void answer() { m_Time->runPending(); }

    // A card over the source contact (null: a new contact), as a conversation makes one.
    std::unique_ptr<Utils::ContactCardData> makeCard(Zelq::Contacts::IContact* source) const
    {
        Zelq::Sessions::SessionManagerBase* s = session();
        return std::make_unique<Utils::ContactCardData>(s, contacts(), source, s ? s->config() : nullptr,
                                                        m_Factory.get(),
                                                        s ? s->directorySynchronizer() : nullptr, nullptr);
    }

private:
    ConfiguredSession m_Session;
    std::unique_ptr<Providers::Factory> m_Factory;
    std::unique_ptr<ManualTime> m_Time;
};

} // namespace TestSupport
