/*
 * Turns a press and a move into a drag of the contacts it holds, and reports presses, clicks,
 * double clicks and hovering as signals. setContacts() keeps guarded pointers in sort order, and
 * dragPicture() paints those still alive as rows of avatar and name. mousePressEvent() records the
 * start point, mouseMoveEvent() measures from it and starts at most one drag per press, and
 * m_Dragging then tells mouseReleaseEvent() to leave out the click. The drag is first announced
 * with startDrag() and then queued for AppContext to run.
 */
#include "libqml/items/declarative_drag_area.h"

#include "app_context.h"

#include <BrixClient/ScrapingObjectManager.h>
#include <Kwo/Core/Logging/Logger.h>
#include <Zelq/Contacts/IContact.h>

#include <QApplication>
#include <QCollator>
#include <QFontMetrics>
#include <QLineF>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QVector>
#include <QQuickWindow>

#include <algorithm>
#include <cmath>

namespace {

// Null for a null object and for one that is not a contact; sorting then uses a null key, and the
// picture gives the object no row.
Zelq::Contacts::IContact* asContact(QObject* object) { return qobject_cast<Zelq::Contacts::IContact*>(object); }

} // namespace

DeclarativeDragArea::DeclarativeDragArea(QQuickItem* parent) : QQuickItem(parent)
{
    setAcceptedMouseButtons(Qt::LeftButton);
    setFlag(ItemIsFocusScope);
    if (!AppContext::instance())
        KWO_LOG(4) << "AppContext::instance()" << " failed. "
                   << "\"Signal receiver must not be NULL because it causes a crash.\"";
}

QList<QObject*> DeclarativeDragArea::getContacts() const
{
    QList<QObject*> alive;
    alive.reserve(m_Contacts.size());
    for (const QPointer<QObject>& contact : m_Contacts)
        if (contact)
            alive << contact.data();
    return alive;
}

void DeclarativeDragArea::setContacts(const QList<QObject*>& contacts)
{
    m_Contacts.clear();
    m_Contacts.reserve(contacts.size());
    for (QObject* contact : contacts)
        m_Contacts << contact;
    sortContacts();
    emit contactsChanged();
}

// Ascending by sort key; equal keys keep their given order. A stable sort gives the same
// order as swapping neighbours until nothing moves, without its quadratic time on long lists.
void DeclarativeDragArea::sortContacts()
{
    const QList<QObject*> contacts = getContacts();
    if (contacts.size() < 2)
        return;
    // The default locale's rules, as they are now.
    const QCollator collator{QLocale()};
    // Each key is fetched once up front; the comparison, which runs many times on a long list,
    // then only reads the stored strings.
    QVector<QPair<QString, QObject*>> keyed;
    keyed.reserve(contacts.size());
    for (QObject* object : contacts) {
        Zelq::Contacts::IContact* contact = asContact(object);
        keyed.append({contact ? contact->getSortKey() : QString(), object});
    }
    std::stable_sort(keyed.begin(), keyed.end(), [&collator](const auto& a, const auto& b) {
        return collator.compare(a.first, b.first) < 0;
    });
    m_Contacts.clear();
    for (const auto& entry : qAsConst(keyed))
        m_Contacts << entry.second;
}

void DeclarativeDragArea::setSource(QQuickItem* source)
{
    if (source == m_Source)
        return;
    m_Source = source;
    emit sourceChanged();
}

// Sets this class's own flag, which hides the non-virtual pair of QQuickItem; the item's own
// enabled state stays as it was.
void DeclarativeDragArea::setEnabled(bool enabled)
{
    if (enabled == m_Enabled)
        return;
    m_Enabled = enabled;
    emit enabledChanged();
}

void DeclarativeDragArea::setSupportedActions(Qt::DropActions actions)
{
    if (actions == m_SupportedActions)
        return;
    m_SupportedActions = actions;
    emit supportedActionsChanged();
}

void DeclarativeDragArea::setDefaultAction(Qt::DropAction action)
{
    if (action == m_DefaultAction)
        return;
    m_DefaultAction = action;
    emit defaultActionChanged();
}

void DeclarativeDragArea::setHoverEnabled(bool enabled)
{
    if (enabled == acceptHoverEvents())
        return;
    setAcceptHoverEvents(enabled);
    emit hoverEnabledChanged(enabled);
}

// Sizes are pixels at the given scaling. At 1.5 the font is lround(13.5) = 14 points, a row 27
// pixels and the least width 300; three contacts whose widest name takes 320 pixels give a picture
// of 39 + 320 = 359 by 81.
QPixmap DeclarativeDragArea::dragPicture(qreal scale) const
{
    const QList<QObject*> contacts = getContacts();
    if (contacts.isEmpty())
        return QPixmap();
    QFont font(QStringLiteral("Arial"));
    font.setPointSize(int(std::lround(scale * 9)));
    const int rowHeight = int(scale * 18);
    const QFontMetrics metrics(font);
    int widest = 0;
    for (QObject* object : contacts) {
        if (Zelq::Contacts::IContact* contact = asContact(object))
            widest = std::max(widest, metrics.horizontalAdvance(contact->getName()));
    }
    const int width = int(std::max(scale * 26 + widest, scale * 200));
    QPixmap picture(width, contacts.size() * rowHeight);
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    painter.setFont(font);
    painter.setRenderHints(QPainter::TextAntialiasing | QPainter::SmoothPixmapTransform);
    const int avatarSize = int(scale * 16);
    const int textX = int(scale * 26);
    int y = 0;
    for (QObject* object : contacts) {
        Zelq::Contacts::IContact* contact = asContact(object);
        if (!contact)
            continue;
        if (Zelq::Presence::PresenceData* presence = contact->getPresence()) {
            QPixmap avatar = presence->getAvatar();
            if (avatar.isNull())
                avatar = QPixmap(QStringLiteral(":/presence/avatar.png"));
            // The fallback picture may be null as well; the name is then drawn alone.
            if (!avatar.isNull())
                painter.drawPixmap(3, y + 1, avatar.scaled(avatarSize, avatarSize, Qt::KeepAspectRatio,
                                                          Qt::SmoothTransformation));
        }
        painter.drawText(textX, int(scale * 14 + y), contact->getName());
        y += rowHeight;
    }
    return picture;
}

void DeclarativeDragArea::mousePressEvent(QMouseEvent* event)
{
    grabMouse();
    // Keeps an ancestor such as a Flickable from taking the grab over once the pointer moves,
    // which would end the moves this item counts on.
    setKeepMouseGrab(true);
    m_Dragging = false;
    // Screen coordinates, so the distance stays right if the item itself moves under the pointer.
    m_PressPosition = event->screenPos();
    emit pressed(event->button(), int(event->modifiers()), event->pos());
}

void DeclarativeDragArea::mouseMoveEvent(QMouseEvent* event)
{
    if (!m_Enabled || m_Dragging)
        return;
    // A distance equal to the limit starts the drag: with a limit of 10, a move by (6, 8) has
    // length 10 and goes on, while (6, 7) is about 9.2 and returns.
    if (QLineF(event->screenPos(), m_PressPosition).length() < QApplication::startDragDistance())
        return;
    // Set before the signal, so that a move delivered during a handler cannot start a second drag.
    m_Dragging = true;
    const qreal scale = window() ? BrixClient::ScrapingObjectManager::getScalingFactor(window()->winId()) : 1.0;
    // Painted before the handlers run, so contacts they change no longer alter this picture.
    const QPixmap picture = dragPicture(scale);
    emit startDrag(m_MimeType, m_Data, picture);
    // Handed over a pass later with the values the views' handlers left, so a view can set
    // the data in its handler; the platform drag blocks, so it must not run in this event.
    // Queued on the application object, so it does not run once that is gone.
    AppContext* app = AppContext::instance();
    if (!app)
        return;
    QMetaObject::invokeMethod(
        QCoreApplication::instance(), [app, mimeType = m_MimeType, data = m_Data, picture]() {
            app->startDrag(mimeType, data, picture);
        },
        Qt::QueuedConnection);
}

void DeclarativeDragArea::mouseReleaseEvent(QMouseEvent* event)
{
    setKeepMouseGrab(false);
    ungrabMouse();
    // A gesture made while drags are disabled does not set m_Dragging, so its release counts as a
    // click however far the pointer moved.
    if (!m_Dragging)
        emit clicked(event->button(), int(event->modifiers()), event->pos());
}

void DeclarativeDragArea::mouseDoubleClickEvent(QMouseEvent* event)
{
    emit doubleClicked(event->button(), int(event->modifiers()), event->pos());
}

void DeclarativeDragArea::hoverEnterEvent(QHoverEvent* event)
{
    // Set before the signal, so that handlers read the new value. Hover events come only while
    // setHoverEnabled() has them accepted.
    m_ContainsMouse = true;
    emit containsMouseChanged();
    event->accept();
}

void DeclarativeDragArea::hoverLeaveEvent(QHoverEvent* event)
{
    m_ContainsMouse = false;
    emit containsMouseChanged();
    event->accept();
}
