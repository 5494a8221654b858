#include "Utils/Menu/current_communications_handler.h"

#include "Utils/Menu/menu_action_store.h"
#include "Utils/Menu/menu_bar_handler.h"
#include "Utils/Menu/menu_item.h"
#include "Utils/Menu/menu_model.h"
#include "Utils/communication_session_ui_data.h"
#include "Utils/communications_window_manager.h"
#include "Utils/connect_check.h"
#include "Utils/functor.h"
#include "Utils/language_change_helper.h"

#include <Zelq/Controllers/CommsSessionController.h>
#include <Zelq/Controllers/CommunicationSession.h>

#include <QEvent>
#include <QWidget>

namespace Utils {

namespace {

const int kMaxTitleLength = 60;

} // namespace

CurrentCommunicationsHandler::CurrentCommunicationsHandler(Menu::MenuModel* menu, MenuActionStore* store,
                                                           CommunicationsWindowManager* commsWindowManager,
                                                           Zelq::Controllers::CommsSessionController* commsSessionCtrl,
                                                           QObject* parent)
    : QObject(parent), m_Menu(menu), m_Store(store), m_CommsWindowManager(commsWindowManager)
{
    KWO_LOG(2) << "Utils::CurrentCommunicationsHandler::CurrentCommunicationsHandler " << this;
    GUARD_RETURN(m_CommsWindowManager);
    GUARD_RETURN(commsSessionCtrl);
    for (CommunicationSessionUiData* uiData : m_CommsWindowManager->getUiDatas())
        createMenuItem(uiData);
    // The window manager makes a conversation's state in its own handler of this signal,
    // connected before this one.
    CHECKED_CONNECT(commsSessionCtrl, &Zelq::Controllers::CommsSessionController::sessionCreated, this,
                    &CurrentCommunicationsHandler::onSessionCreated);
    if (!qobject_cast<QWidget*>(parent))
        LanguageChangeHelper::Subscribe(this);
    updateHeading();
}

CurrentCommunicationsHandler::~CurrentCommunicationsHandler()
{
    KWO_LOG(2) << "Utils::CurrentCommunicationsHandler::~CurrentCommunicationsHandler " << this;
}

QString CurrentCommunicationsHandler::getSectionTitle() const
{
    return m_Items.isEmpty() ? tr("No active communications") : tr("Active communications");
}

void CurrentCommunicationsHandler::updateHeading()
{
    if (m_Store)
        if (Menu::MenuItem* heading = m_Store->getMenuItem(MenuBar::TextId::EActiveCommunications))
            heading->setText(getSectionTitle());
    emit sectionTitleChanged();
}

void CurrentCommunicationsHandler::onSessionCreated(Zelq::Controllers::CommunicationSession* sess)
{
    KWO_LOG(2) << "session: " << sess;
    GUARD_RETURN(m_CommsWindowManager);
    createMenuItem(m_CommsWindowManager->getUiData(sess));
    updateHeading();
}

void CurrentCommunicationsHandler::createMenuItem(CommunicationSessionUiData* commsUiData)
{
    KWO_LOG(2) << "commsUiData: " << commsUiData;
    GUARD_RETURN(m_Menu);
    GUARD_RETURN(commsUiData);
    GUARD_RETURN(!m_Items.contains(commsUiData));
    MenuBarHandler* handler = commsUiData->getMenuBarHandler();
    GUARD_RETURN(handler);
    Menu::MenuItem* commsMenuItem = handler->getMenuItem(MenuBar::MenuId::ECommunication);
    GUARD_RETURN(commsMenuItem);
    CHECKED_CONNECT(commsUiData, &QObject::destroyed, this, &CurrentCommunicationsHandler::onCommsUiDataDestroyed);

    Menu::MenuItem* item = m_Menu->createMenuItem(QString());
    Functor::connectAndExec(
        [item, commsUiData]() { item->setText(MenuBarHandler::elideText(commsUiData->getTitle(), kMaxTitleLength, 0)); },
        item, commsUiData, &TabData::titleChanged);
    // The conversation's own menu, not a copy: its entries behave the same in both places.
    item->setMenuModel(commsMenuItem->getCreateMenuModel(false));
    m_Items.insert(commsUiData, item);
    m_Menu->addMenuItem(item);
}

void CurrentCommunicationsHandler::onCommsUiDataDestroyed()
{
    QObject* uiData = sender();
    KWO_LOG(2) << "commsUiData: " << uiData;
    const QPointer<Menu::MenuItem> item = m_Items.take(uiData);
    if (item && m_Menu)
        m_Menu->removeMenuItem(item.data());
    updateHeading();
}

bool CurrentCommunicationsHandler::event(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange)
        updateHeading();
    return QObject::event(event);
}

} // namespace Utils
