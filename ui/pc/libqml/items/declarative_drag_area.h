#pragma once

#include <QByteArray>
#include <QList>
#include <QPixmap>
#include <QPointF>
#include <QPointer>
#include <QQuickItem>

// A mouse area for list delegates that starts a drag of contacts when the pointer moves far
// enough with a button held; the application runs the platform drag.
class DeclarativeDragArea : public QQuickItem
{
    Q_OBJECT
    Q_PROPERTY(QList<QObject*> contacts READ getContacts WRITE setContacts NOTIFY contactsChanged)
    Q_PROPERTY(QQuickItem* source READ getSource WRITE setSource RESET resetSource NOTIFY sourceChanged)
    Q_PROPERTY(QByteArray data READ getData WRITE setData)
    Q_PROPERTY(QString mimeType READ getMimeType WRITE setMimeType)
    Q_PROPERTY(QQuickItem* target READ getTarget NOTIFY targetChanged)
    // Gates only the start of a drag: presses, clicks and hovering go on.
    Q_PROPERTY(bool enabled READ isEnabled WRITE setEnabled NOTIFY enabledChanged)
    Q_PROPERTY(Qt::DropActions supportedActions READ getSupportedActions WRITE setSupportedActions NOTIFY supportedActionsChanged)
    Q_PROPERTY(Qt::DropAction defaultAction READ getDefaultAction WRITE setDefaultAction NOTIFY defaultActionChanged)
    Q_PROPERTY(Qt::MouseButtons acceptedMouseButtons READ acceptedMouseButtons WRITE setAcceptedMouseButtons)
    Q_PROPERTY(bool containsMouse READ containsMouse NOTIFY containsMouseChanged)
    Q_PROPERTY(bool hoverEnabled READ acceptHoverEvents WRITE setHoverEnabled NOTIFY hoverEnabledChanged)
public:
    explicit DeclarativeDragArea(QQuickItem* parent = nullptr);

    // The contacts still alive: one removed from the list meanwhile is left out.
    QList<QObject*> getContacts() const;
    void setContacts(const QList<QObject*>& contacts);
    QQuickItem* getSource() const { return m_Source; }
    void setSource(QQuickItem* source);
    void resetSource() { setSource(nullptr); }
    QByteArray getData() const { return m_Data; }
    void setData(const QByteArray& data) { m_Data = data; }
    QString getMimeType() const { return m_MimeType; }
    void setMimeType(const QString& mimeType) { m_MimeType = mimeType; }
    QQuickItem* getTarget() const { return nullptr; }
    bool isEnabled() const { return m_Enabled; }
    void setEnabled(bool enabled);
    Qt::DropActions getSupportedActions() const { return m_SupportedActions; }
    void setSupportedActions(Qt::DropActions actions);
    Qt::DropAction getDefaultAction() const { return m_DefaultAction; }
    void setDefaultAction(Qt::DropAction action);
    bool containsMouse() const { return m_ContainsMouse; }
    void setHoverEnabled(bool enabled);

    // The picture of the dragged contacts at a display scaling; null without contacts.
    QPixmap dragPicture(qreal scale) const;

signals:
    void contactsChanged();
    void sourceChanged();
    void targetChanged();
    void enabledChanged();
    void supportedActionsChanged();
    void defaultActionChanged();
    void containsMouseChanged();
    void hoverEnabledChanged(bool enabled);
    void delegateChanged();
    void dataChanged();
    void drop(int action);
    void startDrag(const QString& mimeType, const QByteArray& d, const QPixmap& pixmap);
    void pressed(int button, int modifiers, QPoint position);
    void clicked(int button, int modifiers, QPoint position);
    void doubleClicked(int button, int modifiers, QPoint position);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void hoverEnterEvent(QHoverEvent* event) override;
    void hoverLeaveEvent(QHoverEvent* event) override;

private:
    void sortContacts();

    // Guarded: set at a press, the selection may lose a contact before the drag starts.
    QList<QPointer<QObject>> m_Contacts;
    QQuickItem* m_Source = nullptr;
    QString m_MimeType;
    QByteArray m_Data;
    bool m_Enabled = true;
    Qt::DropActions m_SupportedActions = Qt::MoveAction;
    Qt::DropAction m_DefaultAction = Qt::MoveAction;
    bool m_Dragging = false;
    QPointF m_PressPosition;
    bool m_ContainsMouse = false;
};
