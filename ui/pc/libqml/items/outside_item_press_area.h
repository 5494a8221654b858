#pragma once

#include <QMetaObject>
#include <QPointer>
#include <QQuickItem>

class QQuickWindow;

namespace QML {

// Reports presses outside an item and the deactivation of its window. The watched item is
// the area's parent item; presses are only reported while the area is visible, so that a
// hidden pop-over does not hear every click of its window.
class OutsideItemPressArea : public QQuickItem
{
    Q_OBJECT
public:
    explicit OutsideItemPressArea(QQuickItem* parent = nullptr);
    ~OutsideItemPressArea() override;

signals:
    void pressOutsideItem();
    void windowDeactivated();

protected:
    void itemChange(ItemChange change, const ItemChangeData& value) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void watchWindow(QQuickWindow* window);
    bool isOutside(const QPointF& windowPosition) const;

    QPointer<QQuickWindow> m_Window;
    QMetaObject::Connection m_ActiveConnection;
};

} // namespace QML
