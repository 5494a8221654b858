#include "Utils/Menu/transfer_conference_handler.h"

#include "Utils/Menu/communications_window_menu_actions.h"
#include "Utils/Menu/menu_adapter.h"
#include "Utils/Menu/menu_item.h"
#include "Utils/Menu/menu_model.h"
#include "Utils/communications_window_manager.h"
#include "Utils/connect_check.h"

#include <Zelq/Controllers/CommsSessionController.h>
#include <Zelq/Controllers/CommunicationSession.h>
#include <Zelq/MediaEngine/CallBasePtr.h>

#include <QAction>

namespace Utils {

using Zelq::Controllers::CommunicationSession;

TransferConferenceHandler::TransferConferenceHandler(Menu::MenuModel* menu, bool transfer,
                                                     const QString& /*ownSipAddress*/,
                                                     CommunicationsWindowManager* commsWindowManager,
                                                     Zelq::Controllers::CommsSessionController* commsSessionController,
                                                     CommunicationSession* session, QObject* parent)
    : QObject(parent), m_Menu(menu), m_Session(session), m_CommsSessionController(commsSessionController),
      m_CommsWindowManager(commsWindowManager), m_IsTransfer(transfer)
{
    KWO_LOG(2) << "Utils::TransferConferenceHandler " << this << " session: " << session;
    GUARD_RETURN(m_Menu);
    GUARD_RETURN(m_Session);
    GUARD_RETURN(m_CommsSessionController);
    GUARD_RETURN(m_CommsWindowManager);
    if (m_Menu->rowCount() > 0)
        m_Anchor = m_Menu->getItemAt(m_Menu->rowCount() - 1);
    for (CommunicationSession* sess : m_CommsSessionController->getSessions())
        followSession(sess);
    using Controller = Zelq::Controllers::CommsSessionController;
    CHECKED_CONNECT(commsSessionController, &Controller::sessionCreated, this,
                    &TransferConferenceHandler::onSessionCreated);
    CHECKED_CONNECT(commsSessionController, &Controller::sessionRemoved, this,
                    &TransferConferenceHandler::onSessionRemoved);
    rebuild();
}

TransferConferenceHandler::~TransferConferenceHandler() { KWO_LOG(2) << "~TransferConferenceHandler " << this; }

void TransferConferenceHandler::followSession(CommunicationSession* sess)
{
    GUARD_RETURN(sess);
    // Either side's call and state decide whether the other is a target.
    CHECKED_CONNECT(sess, &CommunicationSession::sessionStateChanged, this,
                    &TransferConferenceHandler::onSessionModified, Qt::UniqueConnection);
    CHECKED_CONNECT(sess, &CommunicationSession::callStateChanged, this,
                    &TransferConferenceHandler::onSessionModified, Qt::UniqueConnection);
    CHECKED_CONNECT(sess, &CommunicationSession::callChanged, this, &TransferConferenceHandler::onSessionModified,
                    Qt::UniqueConnection);
    CHECKED_CONNECT(sess, &CommunicationSession::contactChanged, this,
                    &TransferConferenceHandler::onSessionModified, Qt::UniqueConnection);
}

void TransferConferenceHandler::onSessionCreated(CommunicationSession* sess)
{
    KWO_LOG(2) << "session: " << sess;
    followSession(sess);
    rebuild();
}

void TransferConferenceHandler::onSessionRemoved(CommunicationSession* sess)
{
    KWO_LOG(2) << "session: " << sess;
    if (sess == m_Session) {
        // The menu outlives its conversation only briefly; nothing to offer any more.
        m_Session = nullptr;
    }
    rebuild();
}

void TransferConferenceHandler::onSessionModified() { rebuild(); }

void TransferConferenceHandler::rebuild()
{
    GUARD_RETURN(m_Menu);
    for (const QPointer<Menu::MenuItem>& item : qAsConst(m_MenuItems))
        if (item)
            m_Menu->removeMenuItem(item.data());
    m_MenuItems.clear();
    if (!m_Session || !m_CommsWindowManager)
        return;
    Actions::CommunicationsWindowMenuActions* menuActions = m_CommsWindowManager->getMenuActions(m_Session);
    // The conversation's state is made after its menu: nothing to list before it exists.
    if (!menuActions)
        return;
    using Type = Actions::CommunicationsWindowMenuActions;
    const QList<QAction*> actions = menuActions->createCallTransferOrConferenceActions(
        m_Session, m_IsTransfer ? Type::ActionTransferCall : Type::ActionAddParticipants, this);
    int row = m_Anchor ? m_Menu->indexOf(m_Anchor) + 1 : 0;
    for (QAction* action : actions) {
        Menu::MenuItem* item = m_Menu->createMenuItem(QString());
        action->setParent(item);
        new Menu::MenuItemAdapter(item, action);
        m_Menu->addMenuItem(item, row++);
        m_MenuItems << item;
    }
}

} // namespace Utils
