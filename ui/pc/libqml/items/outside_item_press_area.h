#pragma once

#include <QPointer>
#include <QQuickItem>

class QQuickWindow;

namespace QML {

// An overlay laid over a window's content while a popup is open: reports presses that land
// outside `item` and the deactivation of the window, without consuming the press.
class OutsideItemPressArea : public QQuickItem
{
    Q_OBJECT
    Q_PROPERTY(QQuickItem* item READ getItem WRITE setItem NOTIFY itemChanged)
public:
    explicit OutsideItemPressArea(QQuickItem* parent = nullptr);
    // The base's destructor still announces the window change: nothing of ours may hear it.
    ~OutsideItemPressArea() override;

    QQuickItem* getItem() const { return m_Item; }
    void setItem(QQuickItem* item);

signals:
    void itemChanged(QQuickItem* item);
    void pressOutsideItem(QPoint pos);
    void windowDeactivated();

protected:
    void mousePressEvent(QMouseEvent* event) override;

private slots:
    void onWindowChanged(QQuickWindow* win);
    void onWindowActiveChanged();

private:
    QPointer<QQuickItem> m_Item;
};

} // namespace QML
