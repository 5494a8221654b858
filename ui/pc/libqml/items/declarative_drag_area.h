#pragma once

#include <QPixmap>
#include <QQuickItem>

// Starts a drag of data out of a QML view.
class DeclarativeDragArea : public QQuickItem
{
    Q_OBJECT
public:
    explicit DeclarativeDragArea(QQuickItem* parent = nullptr);

signals:
    void startDrag(const QString& mimeType, const QString& data, const QPixmap& pixmap);
};
