/*
 * Presents one notification in a frameless window on top of others and gives its QML document the
 * conversation state, contacts, helper and manager. The constructor sets flags and context, then
 * loadQml loads the document chosen by type. State, helper and manager are weak pointers that can
 * turn null while the toast lives, so the code tests them before calling into them; the contacts
 * and the Pluvo conversation are held through shared pointers.
 */
#include "libqml/components/communication_notification.h"

#include "Utils/communication_session_ui_data.h"
#include "Utils/communication_session_ui_helper.h"
#include "Utils/notification_manager.h"

#include <Zelq/Contacts/IContact.h>
#include <Zelq/Controllers/CommunicationSession.h>
#include <Zelq/Sessions/SessionManagerBase.h>

#include <Kwo/Core/Logging/Logger.h>

#include <QCursor>
#include <QEvent>

namespace QML {

CommunicationNotification::CommunicationNotification(
    Utils::CommunicationSessionUiData* uiData, NotificationType type, Utils::CommunicationSessionUiHelper* helper,
    NotificationManager* manager, const Zelq::Utils::SharedPointer<Zelq::Contacts::IContact>& myRoomContact,
    const QSharedPointer<Zelq::PluvoConversation>& pluvoConversation, QWindow* parent)
    : Window(false, false, true, parent), m_UiData(uiData), m_Type(type), m_MyRoomContact(myRoomContact),
      m_Helper(helper), m_PluvoConversation(pluvoConversation), m_Manager(manager)
{
    // setFlags replaces the whole set, so all three belong in one call. On Windows a tool window
    // gets no taskbar entry.
    setFlags(Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint);
    // The document's root item decides the window's size, so a change in its content can change
    // the height that the manager stacks by.
    setResizeMode(QQuickView::SizeViewToRootObject);
    setContextProperty(QStringLiteral("commsSessionUiData"), uiData);
    // The context does not follow the object it names: a toast still waiting for its deletion
    // must not read a deleted state object.
    if (uiData)
        connect(uiData, &QObject::destroyed, this,
                [this] { setContextProperty(QStringLiteral("commsSessionUiData"), nullptr); });
}

CommunicationNotification::~CommunicationNotification()
{
    // No relayout may reach a half-destroyed toast; the manager relays out once it is gone.
    if (m_Manager)
        disconnect(this, &QWindow::heightChanged, m_Manager, nullptr);
}

bool CommunicationNotification::event(QEvent* event)
{
    // The base class goes first because handling the event decides whether a close is accepted. A
    // refused close leaves m_Closed false, and the toast can still be placed.
    const bool handled = Window::event(event);
    if (event->type() == QEvent::Close && event->isAccepted())
        m_Closed = true;
    return handled;
}

QString CommunicationNotification::documentOf(NotificationType type)
{
    // Chat, file and share leave the switch and use the chat document below. Without a default,
    // compilers that check enum switches can point out a newly added type.
    switch (type) {
    case CallNotification:
        return QStringLiteral("qrc:/windows/Notifications/CallAnswerNotification.qml");
    case GuestNotification:
        return QStringLiteral("qrc:/windows/Notifications/GuestNotification.qml");
    case MyRoomNotification:
        return QStringLiteral("qrc:/windows/Notifications/MyRoomNotification.qml");
    case ChatNotification:
    case FiletransferNotification:
    case ShareNotification:
        break;
    }
    return QStringLiteral("qrc:/windows/Notifications/ChatNotification.qml");
}

bool CommunicationNotification::loadQml()
{
    return loadQML(documentOf(m_Type), true);
}

void CommunicationNotification::setGuestContact(const Zelq::Utils::SharedPointer<Zelq::Contacts::IContact>& contact,
                                                bool isGuest)
{
    if (contact != m_GuestContact)
        m_GuestContact = contact;
    // One signal serves both contact and isGuest, so it follows both assignments; emitted between
    // them, QML could pair the new contact with the old flag. It is sent even when neither value
    // changed.
    m_IsGuest = isGuest;
    emit guestContactChanged();
}

QObject* CommunicationNotification::getSession() const
{
    return m_UiData ? m_UiData->getSessionObject() : nullptr;
}

Utils::CommunicationSessionUiData* CommunicationNotification::getUiData() const
{
    return m_UiData;
}

QPoint CommunicationNotification::getMousePos() const
{
    // Relative to the window, so values are negative or beyond its size while the pointer is
    // outside. With the window at (1400, 880) and the cursor at (1500, 900) the result is (100,
    // 20).
    return mapFromGlobal(QCursor::pos());
}

QObject* CommunicationNotification::getContact() const
{
    return m_GuestContact.Ptr();
}

QObject* CommunicationNotification::getMyRoomContact() const
{
    return m_MyRoomContact.Ptr();
}

QObject* CommunicationNotification::getCommsSessionUiHelper() const
{
    return m_Helper;
}

QObject* CommunicationNotification::getNotificationManager() const
{
    return m_Manager;
}

bool CommunicationNotification::isSingleClickMode() const
{
    return m_Manager && m_Manager->isSingleClickMode();
}

QString CommunicationNotification::displayNameOf(QObject* contact) const
{
    // The cast gives null for a null argument as well as for an object of another class, and both
    // end in an empty string.
    auto* c = qobject_cast<Zelq::Contacts::IContact*>(contact);
    return c ? c->getDisplayName() : QString();
}

QString CommunicationNotification::jidOf(QObject* contact) const
{
    auto* c = qobject_cast<Zelq::Contacts::IContact*>(contact);
    return c ? c->getJid() : QString();
}

bool CommunicationNotification::isOneToOneChat() const
{
    auto* session = qobject_cast<Zelq::Controllers::CommunicationSession*>(getSession());
    // File and share toasts show the same document as chats but are excluded here by type; without
    // a session the answer is false.
    return m_Type == ChatNotification && session && !session->isGroup();
}

} // namespace QML
