#include <Zelq/Simulation/Service.h>

#include "ModuleState.h"

#include <Kwo/Core/Logging/Logger.h>
#include <Zelq/Client.h>
#include <Zelq/Contacts/Contacts.h>
#include <Zelq/Contacts/IContact.h>
#include <Zelq/Sessions/SessionManagerBase.h>

namespace Zelq {
namespace Simulation {

void Service::refuseUrlReloads(bool refuse)
{
    Internal::moduleState().urlReloadsRefused = refuse;
    applied("refuseUrlReloads");
}

void Service::setLoginTokenAnswer(const QString& token, bool error)
{
    Internal::ModuleState& state = Internal::moduleState();
    state.loginTokenScripted = true;
    state.loginToken = token;
    state.loginTokenError = error;
    applied("setLoginTokenAnswer");
}

void Service::setTokenRetrieverAvailable(bool available)
{
    Internal::moduleState().tokenRetrieverAvailable = available;
    applied("setTokenRetrieverAvailable");
}

void Service::setVestoToken(const QString& token, bool inQuery, bool required)
{
    Internal::ModuleState& state = Internal::moduleState();
    state.vestoToken = token;
    state.vestoTokenInQuery = inQuery;
    state.vestoTokenRequired = required;
    applied("setVestoToken");
}

bool Service::changeContactProperties(const QString& contact, const QVariantMap& properties)
{
    Sessions::SessionManagerBase* session = m_Client ? m_Client->currentSession() : nullptr;
    Utils::SharedPointer<Contacts::Contacts> contacts = session ? session->contactsManager()
                                                                : Utils::SharedPointer<Contacts::Contacts>();
    if (!contacts) {
        KWO_LOG(4) << "Zelq: changeContactProperties: no open session";
        return false;
    }
    Utils::SharedPointer<Contacts::IContact> target =
        contact == QLatin1String("own") ? contacts->ownContact() : contacts->getContactByJid(contact);
    if (!target) {
        KWO_LOG(4) << "Zelq: changeContactProperties: unknown contact";
        return false;
    }
    QMap<Contacts::Properties::Key, QVariant> changed;
    for (auto it = properties.cbegin(); it != properties.cend(); ++it)
        changed.insert(Contacts::Properties::Key(it.key().toInt()), it.value());
    target->merge(changed, {}, nullptr);
    applied("changeContactProperties");
    return true;
}

void Service::setUrlOpener(std::function<bool(const QUrl&)> opener)
{
    Internal::moduleState().urlOpener = std::move(opener);
}

} // namespace Simulation
} // namespace Zelq
