#pragma once

// A shown Qt Quick window whose plain root item hosts the item under test, and a grab of
// what the scene graph draws for an item.

#include <QColor>
#include <QImage>
#include <QQuickItem>
#include <QQuickItemGrabResult>
#include <QQuickWindow>
#include <QtMath>
#include <QSignalSpy>
#include <QTest>

#include <memory>

namespace TestSupport {

class QuickScene
{
public:
    explicit QuickScene(const QSize& size, const QColor& background)
    {
        m_Window.setColor(background);
        m_Window.resize(size);
        m_Window.show();
        m_Exposed = QTest::qWaitForWindowExposed(&m_Window);
    }

    bool exposed() const { return m_Exposed; }
    QQuickWindow* window() { return &m_Window; }
    QQuickItem* root() { return m_Window.contentItem(); }

    // Renders a frame for the item (a synchronisation runs first, so an item that asked for
    // an update is redrawn) and returns it, `scale` times its size; null when the grab did not
    // finish.
    static QImage grab(QQuickItem* item, int scale = 1)
    {
        QSharedPointer<QQuickItemGrabResult> result =
            scale == 1 ? item->grabToImage()
                       : item->grabToImage(QSize(qCeil(item->width()) * scale, qCeil(item->height()) * scale));
        if (!result)
            return QImage();
        QSignalSpy ready(result.data(), &QQuickItemGrabResult::ready);
        if (ready.isEmpty() && !ready.wait(5000))
            return QImage();
        return result->image();
    }

private:
    QQuickWindow m_Window;
    bool m_Exposed = false;
};

} // namespace TestSupport
