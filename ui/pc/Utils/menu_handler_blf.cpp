#include "Utils/menu_handler.h"

#include "Providers/factory.h"
#include "Utils/actions_helper.h"
#include "Utils/connect_check.h"

#include <Zelq/Actions/Action.h>
#include <Zelq/Actions/Provider.h>
#include <Zelq/Contacts/IContact.h>
#include <Zelq/Sessions/SessionManagerBase.h>

#include <QMenu>

namespace Utils {

namespace {
using Id = Zelq::Actions::Action::Id;

// Picking up the monitored line's call comes first, then what the contact offers.
const QList<Id> kBlfContactActions = {Id(1), Id(2), Id(4), Id(3), Id(5), Id(6), Id(18), Id(15), Id(12)};
} // namespace

void MenuHandler::connectMenuActionTriggered()
{
    if (!m_ActionsProvider)
        return;
    void (Zelq::Actions::Provider::*triggered)(Zelq::Actions::ActionData&, Zelq::Actions::Source&) =
        &Zelq::Actions::Provider::actionTriggered;
    CHECKED_CONNECT(m_ActionsProvider, triggered, this, &MenuHandler::menuActionTriggered);
}

void MenuHandler::showBlfContactMenu(QObject* contact)
{
    auto* monitored = qobject_cast<Zelq::Contacts::IContact*>(contact);
    GUARD_RETURN(monitored && m_ActionsProvider);
    emit aboutToOpenMenu();
    m_ActionsProvider->setAcceptedActions(kBlfContactActions, false);
    m_ActionsProvider->setActionSource(monitored);
    Zelq::Controllers::CommsSessionController* controller =
        m_SessionManager ? m_SessionManager->commsSessionController() : nullptr;
    ActionsHelper helper(m_ContactsManager, controller, m_ProvidersFactory);
    QMenu* menu = helper.createPopupMenu(m_ActionsProvider, nullptr, ActionsHelper::KContact, false, nullptr);
    emit openMenu(menu, QPoint(), true, nullptr);
}

} // namespace Utils
