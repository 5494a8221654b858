/*
 * Lists the open conversations in a menu, each with its own sub-menu, and keeps the section's
 * heading in step with whether there are any. Two records are kept apart: m_Items maps a
 * conversation's UI state to its entry, and m_Sessions holds the sessions that decide the heading.
 * Both are filled from the existing conversations at construction and then from sessionCreated,
 * and each is emptied by its own object's end signal.
 */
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
#include <Zelq/Utils/PropertyNotifier.h>
#include <Zelq/Utils/PropertySetter.h>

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
    // Conversations open before the menu was made count for the heading as well.
    for (CommunicationSessionUiData* uiData : m_CommsWindowManager->getUiDatas()) {
        createMenuItem(uiData);
        if (uiData)
            track(uiData->getSession());
    }
    // The window manager makes a conversation's state in its own handler of this signal,
    // connected before this one.
    CHECKED_CONNECT(commsSessionCtrl, &Zelq::Controllers::CommsSessionController::sessionCreated, this,
                    &CurrentCommunicationsHandler::onSessionCreated);
    Menu::MenuItem* heading = m_Store ? m_Store->getMenuItem(MenuBar::TextId::EActiveCommunications) : nullptr;
    // Without a heading the title has no place to show, so the language subscription is skipped
    // too.
    if (!heading)
        return;
    // Ties the heading's text to the sectionTitle property; the rest of the class only emits
    // sectionTitleChanged and never sets the text.
    auto* title = new Zelq::Utils::PropertyNotifier(this, "sectionTitle", QMetaType::QString, heading);
    new Zelq::Utils::PropertySetter(title, heading, "text");
    if (!qobject_cast<QWidget*>(parent))
        LanguageChangeHelper::Subscribe(this);
}

CurrentCommunicationsHandler::~CurrentCommunicationsHandler()
{
    KWO_LOG(2) << "Utils::CurrentCommunicationsHandler::~CurrentCommunicationsHandler " << this;
}

QString CurrentCommunicationsHandler::getSectionTitle() const
{
    return m_Sessions.isEmpty() ? tr("No active communications") : tr("Active communications");
}

void CurrentCommunicationsHandler::onSessionCreated(Zelq::Controllers::CommunicationSession* sess)
{
    KWO_LOG(2) << "session: " << sess;
    GUARD_RETURN(m_CommsWindowManager);
    createMenuItem(m_CommsWindowManager->getUiData(sess));
    track(sess);
}

void CurrentCommunicationsHandler::track(Zelq::Controllers::CommunicationSession* sess)
{
    GUARD_RETURN(sess);
    // Keeps a session from being counted twice, which would also connect its end signal twice.
    if (m_Sessions.contains(sess))
        return;
    m_Sessions.append(sess);
    CHECKED_CONNECT(sess, &Zelq::Controllers::CommunicationSession::aboutToBeDestroyed, this,
                    &CurrentCommunicationsHandler::onSessionDestroyed);
    // The title depends only on whether the list is empty, so it is announced on going from 0 to 1
    // and, in onSessionDestroyed, from 1 to 0. A second session changes nothing.
    if (m_Sessions.size() == 1)
        emit sectionTitleChanged();
}

void CurrentCommunicationsHandler::onSessionDestroyed()
{
    // Relies on sender(), so this must run as a slot of the session's signal and not be called
    // directly.
    QObject* sess = sender();
    KWO_LOG(2) << "session: " << sess;
    if (m_Sessions.removeAll(sess) > 0 && m_Sessions.isEmpty())
        emit sectionTitleChanged();
}

void CurrentCommunicationsHandler::createMenuItem(CommunicationSessionUiData* commsUiData)
{
    KWO_LOG(2) << "commsUiData: " << commsUiData;
    GUARD_RETURN(m_Menu);
    GUARD_RETURN(commsUiData);
    if (m_Items.contains(commsUiData))
        return;
    CHECKED_CONNECT(commsUiData, &QObject::destroyed, this, &CurrentCommunicationsHandler::onCommsUiDataDestroyed);
    MenuBarHandler* handler = commsUiData->getMenuBarHandler();
    GUARD_RETURN(handler);

    Menu::MenuItem* item = m_Menu->createMenuItem(QString());
    // Recorded before the entry is added to the menu, so that it can be cleaned up even if the
    // conversation has no menu and the function returns early.
    m_Items.insert(commsUiData, item);
    // Sets the title at once and again whenever it changes, cut to kMaxTitleLength.
    Functor::connectAndExec(
        [item, commsUiData]() { item->setText(MenuBarHandler::elideText(commsUiData->getTitle(), kMaxTitleLength, 0)); },
        item, commsUiData, &TabData::titleChanged);
    Menu::MenuItem* commsMenuItem = handler->getMenuItem(MenuBar::MenuId::ECommunication);
    GUARD_RETURN(commsMenuItem);
    // The conversation's own menu, not a copy: its entries behave the same in both places.
    item->setMenuModel(commsMenuItem->getCreateMenuModel(false));
    m_Menu->addMenuItem(item);
}

void CurrentCommunicationsHandler::onCommsUiDataDestroyed()
{
    // The conversation's state is already being destroyed, so the pointer serves only as a key to
    // the map.
    QObject* uiData = sender();
    KWO_LOG(2) << "commsUiData: " << uiData;
    const QPointer<Menu::MenuItem> item = m_Items.take(uiData);
    // An entry that is in the menu is removed through it; one that was never added is deleted
    // here, as no menu would do it.
    if (item && m_Menu && m_Menu->indexOf(item.data()) >= 0)
        m_Menu->removeMenuItem(item.data());
    else if (item)
        item->deleteLater();
}

bool CurrentCommunicationsHandler::event(QEvent* event)
{
    // The sessions are the same, but getSectionTitle() translates on each call, so announcing a
    // change is enough to get the new text.
    if (event->type() == QEvent::LanguageChange)
        emit sectionTitleChanged();
    return QObject::event(event);
}

} // namespace Utils
