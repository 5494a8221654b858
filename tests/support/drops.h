#pragma once
// Drops onto QML views as the platform hands them over: from another application the events
// carry no source; from this one they come while a drag of this process is under way.

#include <QCoreApplication>
#include <QDrag>
#include <QDropEvent>
#include <QMimeData>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTimer>

#include <functional>

namespace TestSupport {

// Enters the item's window at the item's centre with that data and drops; true when the
// drop was taken.
inline bool dropOnItem(QQuickItem* item, const QString& format, const QString& data)
{
    if (!item || !item->window())
        return false;
    QMimeData mime;
    mime.setData(format, data.toUtf8());
    const QPoint at = item->mapToScene(QPointF(item->width() / 2, item->height() / 2)).toPoint();
    QDragEnterEvent enter(at, Qt::MoveAction, &mime, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(item->window(), &enter);
    QDragMoveEvent move(at, Qt::MoveAction, &mime, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(item->window(), &move);
    QDropEvent drop(at, Qt::MoveAction, &mime, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(item->window(), &drop);
    return drop.isAccepted();
}

// Runs fn while a drag of this process, started from source, is under way; the drag is
// cancelled once fn returns.
inline void whileDragging(QObject* source, const std::function<void()>& fn)
{
    auto* drag = new QDrag(source);
    auto* mime = new QMimeData;
    mime->setText(QStringLiteral("test drag"));
    drag->setMimeData(mime);
    QTimer::singleShot(0, source, [fn] {
        fn();
        QDrag::cancel();
    });
    drag->exec(Qt::MoveAction);
    drag->deleteLater();
}

// dropOnItem from within a drag of this process.
inline bool dropFromThisApplication(QQuickItem* item, const QString& format, const QString& data)
{
    bool taken = false;
    whileDragging(item, [&] { taken = dropOnItem(item, format, data); });
    return taken;
}

// The drop area of the main window's active-conversations entry of that conversation.
inline QQuickItem* dropAreaOfRow(QQuickItem* item, QObject* conversation)
{
    if (item->objectName() == QLatin1String("activeCommunication")
        && item->property("session").value<QObject*>() == conversation)
        return item->findChild<QQuickItem*>(QStringLiteral("activeCommunicationDropArea"));
    for (QQuickItem* inner : item->childItems())
        if (QQuickItem* found = dropAreaOfRow(inner, conversation))
            return found;
    return nullptr;
}

} // namespace TestSupport
