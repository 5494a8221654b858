/*
 * Keeps toasts for conversations, guests and the user's room in a model and places them at the
 * lower right of the screen. A toast is loaded and added to the model, and the sorted model's
 * change signals then run layoutChanged, the one way into a placement pass. Changes of the screens
 * or of a toast's height lead there too. Closing a toast does not take its row out: the row goes
 * when the toast is destroyed, and the others are then placed again. The provider factory must be
 * set before showNotification can make a toast.
 */
#include "Utils/notification_manager.h"

#include "Models/notifications_model.h"
#include "Models/sorted_notifications_model.h"
#include "Providers/factory.h"
#include "Utils/communication_session_ui_data.h"
#include "Utils/connect_check.h"
#include "Utils/shared_qml_engine_helper.h"
#include "Utils/window_manager.h"

#include <Zelq/Contacts/IContact.h>
#include <Zelq/Controllers/CommunicationSession.h>

#include <QGuiApplication>
#include <QQmlComponent>
#include <QScreen>
#include <QTimer>

using QML::CommunicationNotification;

namespace {
// Gap between toasts and to the screen's edges.
constexpr int kMargin = 5;
// Cascaded toasts beyond these rows stay hidden.
constexpr int kVisibleCascadeRows = 3;
} // namespace

NotificationManager::NotificationManager()
{
    // The desktop's size and screen count, through the screens (QDesktopWidget's signals are
    // deprecated).
    for (QScreen* screen : QGuiApplication::screens())
        followScreen(screen);
    auto* app = qobject_cast<QGuiApplication*>(QCoreApplication::instance());
    CHECKED_CONNECT(app, &QGuiApplication::screenAdded, this, [this](QScreen* screen) {
        followScreen(screen);
        layoutChanged();
    });
    CHECKED_CONNECT(app, &QGuiApplication::screenRemoved, this, &NotificationManager::layoutChanged);
    m_NotificationsModel = new Zelq::Models::NotificationsModel(this);
    m_SortedNotificationsModel = new Zelq::Models::SortedNotificationsModel(this);
    m_SortedNotificationsModel->setSourceModel(m_NotificationsModel);
    m_SortedNotificationsModel->sort(0, Qt::AscendingOrder);
    QSortFilterProxyModel* sorted = m_SortedNotificationsModel;
    // The sorted model is followed and not its source, so the rows are in their final order when a
    // pass reads them.
    CHECKED_CONNECT(sorted, &QAbstractItemModel::modelReset, this, &NotificationManager::layoutChanged);
    CHECKED_CONNECT(sorted, &QAbstractItemModel::rowsInserted, this, &NotificationManager::layoutChanged);
    CHECKED_CONNECT(sorted, &QAbstractItemModel::rowsMoved, this, &NotificationManager::layoutChanged);
    CHECKED_CONNECT(sorted, &QAbstractItemModel::rowsRemoved, this, &NotificationManager::layoutChanged);
    CHECKED_CONNECT(sorted, &QAbstractItemModel::dataChanged, this, &NotificationManager::layoutChanged);
}

NotificationManager::~NotificationManager()
{
    // No toast outlives the manager it points at; no relayout while they go.
    disconnect(m_SortedNotificationsModel, nullptr, this, nullptr);
    // Relies on closed() still being connected to the toasts; only the sorted model's signals were
    // cut above.
    removeNotifications();
    // The spare toast was never put in the model, so the removal above does not reach it.
    delete m_SpareCallNotification.data();
}

void NotificationManager::setProviderFactory(Providers::Factory* factory) { m_ProviderFactory = factory; }

// Loads the call toast's document in the background ahead of the first call. The component is made
// once; with no engine nothing is kept, so a later call can try again. A document that fails to
// load gives no spare toast.
void NotificationManager::prepareCallNotification()
{
    QQmlEngine* engine = Utils::SharedQmlEngineHelper::getSharedQmlEngine();
    if (m_PreparedCallNotification || !engine)
        return;
    m_PreparedCallNotification = new QQmlComponent(
        engine, QUrl(CommunicationNotification::documentOf(CommunicationNotification::CallNotification)),
        QQmlComponent::Asynchronous, this);
    // The component can be ready as soon as it is made, and then no statusChanged would follow;
    // the second branch covers that case.
    if (m_PreparedCallNotification->isLoading())
        CHECKED_CONNECT(m_PreparedCallNotification.data(), &QQmlComponent::statusChanged, this,
                        [this](QQmlComponent::Status status) {
                            if (status == QQmlComponent::Ready)
                                QTimer::singleShot(0, this, &NotificationManager::makeSpareCallNotification);
                        });
    else if (m_PreparedCallNotification->isReady())
        QTimer::singleShot(0, this, &NotificationManager::makeSpareCallNotification);
}

void NotificationManager::makeSpareCallNotification()
{
    // A toast of no conversation, never shown: the first call's toast then finds its types,
    // images and window made once already. It stays out of the model, so nothing places it.
    delete m_SpareCallNotification.data();
    m_SpareCallNotification = new CommunicationNotification(nullptr, CommunicationNotification::CallNotification,
                                                            nullptr, this, {}, {}, nullptr);
    m_SpareCallNotification->loadQml();
    m_SpareCallNotification->create();
}
Providers::Factory* NotificationManager::getProviderFactory() const { return m_ProviderFactory; }
void NotificationManager::setSingleClickMode(bool enabled) { m_SingleClickMode = enabled; }

int NotificationManager::getNotificationsCount() const { return m_SortedNotificationsModel->rowCount(); }

// Returns null when the conversation already has a toast of this type, guest toasts excepted, or
// when the provider factory is not set.
CommunicationNotification* NotificationManager::showNotification(Utils::CommunicationSessionUiData* uiData,
                                                                 NotificationType type)
{
    // Without UI data the session is null, and null is compared like any other session: one toast
    // of each type, or several guest toasts, can exist without a conversation.
    QObject* session = uiData ? uiData->getSessionObject() : nullptr;
    if (!canShowNotification(session, type))
        return nullptr;
    GUARD_RETURN_VALUE(m_ProviderFactory, nullptr);
    auto* notification = new CommunicationNotification(uiData, type, m_ProviderFactory->getCommunicationSessionUiHelper(),
                                                       this, {}, {}, nullptr);
    // Loaded first, so the placement pass of the insertion already knows the toast's size.
    notification->loadQml();
    addNotification(notification);
    // Any answer, given in the toast or elsewhere, and the conversation's end close every
    // toast of the conversation.
    if (uiData) {
        using Data = Utils::CommunicationSessionUiData;
        CHECKED_CONNECT(uiData, &Data::chatNotificationAccepted, notification, &QWindow::close);
        CHECKED_CONNECT(uiData, &Data::callNotificationAccepted, notification, &QWindow::close);
        CHECKED_CONNECT(uiData, &Data::chatNotificationIgnored, notification, &QWindow::close);
        CHECKED_CONNECT(uiData, &Data::callNotificationIgnored, notification, &QWindow::close);
    }
    // Also covers a session object of another class, which has no announcement to follow.
    if (session)
        CHECKED_CONNECT(session, &QObject::destroyed, notification, &QWindow::close);
    // A conversation that ends is announced before its deletion: its toasts go at once, so that
    // none is pressed for a conversation that is over.
    if (auto* conversation = qobject_cast<Zelq::Controllers::CommunicationSession*>(session))
        CHECKED_CONNECT(conversation, &Zelq::Controllers::CommunicationSession::aboutToBeDestroyed, notification,
                        &QWindow::close);
    return notification;
}

// Allows one toast for each room contact and returns null for a second. It needs no provider
// factory, as there is no conversation behind it.
CommunicationNotification* NotificationManager::showMyRoomNotification(
    const Zelq::Utils::SharedPointer<Zelq::Contacts::IContact>& contact)
{
    if (hasMyRoomNotification(contact))
        return nullptr;
    auto* notification = new CommunicationNotification(nullptr, CommunicationNotification::MyRoomNotification,
                                                       nullptr, this, contact, {}, nullptr);
    notification->loadQml();
    addNotification(notification);
    return notification;
}

// Guest toasts are exempt from the limit of one per conversation and type; closeGuestNotification
// tells them apart by their contact.
bool NotificationManager::canShowNotification(QObject* session, NotificationType type)
{
    return type == CommunicationNotification::GuestNotification || !findNotification(session, type);
}

// Searches in sorted order and returns the first match; a row without a toast is skipped.
CommunicationNotification* NotificationManager::getNotification(const Predicate& predicate)
{
    for (int row = 0; row < m_SortedNotificationsModel->rowCount(); ++row) {
        CommunicationNotification* notification = notificationAt(row);
        GUARD_CONTINUE(notification);
        if (predicate(notification))
            return notification;
    }
    return nullptr;
}

CommunicationNotification* NotificationManager::findNotification(QObject* session, NotificationType type)
{
    return getNotification([session, type](CommunicationNotification* notification) {
        return notification->getSession() == session && notification->getType() == type;
    });
}

void NotificationManager::closeNotification(QObject* session, NotificationType type)
{
    if (CommunicationNotification* notification = findNotification(session, type))
        notification->close();
}

void NotificationManager::closeGuestNotification(QObject* session,
                                                 const Zelq::Utils::SharedPointer<Zelq::Contacts::IContact>& contact)
{
    CommunicationNotification* notification = getNotification([session, contact](CommunicationNotification* n) {
        return n->getSession() == session && n->getType() == CommunicationNotification::GuestNotification
               && n->getGuestContact() == contact.Ptr();
    });
    if (notification)
        notification->close();
}

bool NotificationManager::hasMyRoomNotification(const Zelq::Utils::SharedPointer<Zelq::Contacts::IContact>& contact)
{
    return getNotification([contact](CommunicationNotification* n) { return n->myRoomContact() == contact.Ptr(); });
}

void NotificationManager::removeNotifications()
{
    // Each deletion purges its row at once, so the first row with a toast is always new.
    for (;;) {
        QObject* notification = nullptr;
        for (int row = 0; row < m_NotificationsModel->rowCount() && !notification; ++row)
            notification = m_NotificationsModel->index(row)
                               .data(Zelq::Models::NotificationsModel::CommunicationNotificationRole)
                               .value<QObject*>();
        if (!notification)
            return;
        // The destroyed signal runs closed() inside this delete and takes the row out. Without
        // that connection, made in addNotification, the next turn would find the same dead
        // pointer.
        delete notification;
    }
}

// Runs from QObject's destructor, when the toast part of the object is already gone: the pointer
// serves to find the row and must not be used as a toast.
void NotificationManager::closed(QObject* notification) { m_NotificationsModel->removeNotification(notification); }

void NotificationManager::layoutChanged()
{
    // A resize below can change a toast's height, which asks for a pass while this one runs.
    if (m_Placing) {
        m_PlaceAgain = true;
        return;
    }
    m_Placing = true;
    // Positions come from the size before the resize. If the lowest toast grows from 80 to 120,
    // its heightChanged lands in the branch above, and the next turn moves it and the toasts over
    // it up by 40. The loop ends with the first pass that changes no height.
    do {
        m_PlaceAgain = false;
        placeNotifications();
    } while (m_PlaceAgain);
    m_Placing = false;
}

void NotificationManager::placeNotifications()
{
    // Showing toasts can take the activation from the window in use, so it is handed back at the
    // end. The QPointer turns null if that window goes in the meantime.
    const QPointer<QWindow> focused = QGuiApplication::focusWindow();
    // Single click mode stacks at any count; otherwise up to two toasts stack and three or more
    // cascade.
    const bool cascade = !m_SingleClickMode && m_SortedNotificationsModel->rowCount() >= kVisibleCascadeRows;
    QScreen* screen = nullptr;
    const QRect area = Utils::WindowManager::getAvailableGeometry(&screen);
    const int right = area.right();
    const int bottom = area.bottom();
    // Stacked toasts of mixed heights: each sits on the one below it.
    int stackTop = bottom - kMargin;
    for (int row = 0; row < m_SortedNotificationsModel->rowCount(); ++row) {
        CommunicationNotification* notification = notificationAt(row);
        GUARD_RETURN(notification);
        // Closed toasts wait for their deletion; showing them would open them again.
        if (notification->isClosed())
            continue;
        if (screen)
            notification->setScreen(screen);
        const QSize size = notification->size();
        QPoint topLeft;
        if (cascade) {
            // Each row shifts by one margin to the left and up. With right 1900, bottom 1000 and
            // toasts of 300 x 80, row 0 lands at (1595, 910) and row 1 at (1590, 905).
            topLeft = QPoint(right - kMargin - kMargin * row - size.width(),
                             bottom - 2 * kMargin - kMargin * row - size.height());
        } else {
            // With bottom 1000 the stack starts at 995: a toast of height 80 gets top 910, and one
            // of height 60 above it gets 845, ending 5 above the first.
            stackTop -= size.height() + kMargin;
            topLeft = QPoint(right - kMargin - size.width(), stackTop);
        }
        notification->setPosition(topLeft);
        // Rows from the fourth on are positioned but hidden, and appear once enough rows before
        // them are gone.
        if (!cascade || row < kVisibleCascadeRows) {
            notification->setVisible(true);
            notification->show();
            notification->resize(notification->sizeHint());
        } else {
            notification->setVisible(false);
        }
    }
    // Sent after a pass that was caused only by a resize too, so a receiver must not take it as
    // proof of a new count.
    emit notificationsCountChanged();
    if (focused)
        focused->requestActivate();
}

void NotificationManager::followScreen(QScreen* screen)
{
    CHECKED_CONNECT(screen, &QScreen::geometryChanged, this, &NotificationManager::layoutChanged);
}

void NotificationManager::addNotification(CommunicationNotification* notification)
{
    m_NotificationsModel->addNotification(notification);
    // Connected after the insertion, whose placement pass has then already run: the toast's first
    // resize asks for no second pass, and only later height changes do.
    CHECKED_CONNECT(notification, &QObject::destroyed, this, &NotificationManager::closed);
    CHECKED_CONNECT(notification, &QWindow::heightChanged, this, &NotificationManager::layoutChanged);
}

// Gives null for a row out of range or one that holds no toast, so callers test the result.
CommunicationNotification* NotificationManager::notificationAt(int row) const
{
    const QModelIndex index = m_SortedNotificationsModel->index(row, 0);
    return qobject_cast<CommunicationNotification*>(
        index.data(Zelq::Models::NotificationsModel::CommunicationNotificationRole).value<QObject*>());
}
