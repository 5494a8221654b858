#pragma once

#include <QPoint>
#include <QPointer>
#include <QQuickItem>
#include <QRect>
#include <QSize>
#include <QString>

class QTimer;

namespace Zelq {
namespace Utils {
class SettingsValueBool;
}
} // namespace Zelq

namespace QML {

class ToolTipView;

// QML type "ToolTip": shows a text in the shared tooltip view after a delay, for a time that
// grows with the text. User setting 40 of the session signed in at construction can switch
// tooltips off. Timers are children named "showTimer" and "hideTimer".
class QmlToolTip : public QQuickItem
{
    Q_OBJECT
public:
    explicit QmlToolTip(QQuickItem* parent = nullptr);
    ~QmlToolTip() override;

    // msecDisplayTime 0 or less: automatic (displayDuration).
    Q_INVOKABLE void showToolTip(const QString& text, int showAfterMsec = 500,
                                 int msecDisplayTime = 0);
    Q_INVOKABLE void hideToolTip();

    // How long a text of textLength characters stays: 10 s up to 100 characters, 40 ms more
    // for each further one, unless msecDisplayTime is above 0.
    static int displayDuration(int textLength, int msecDisplayTime);
    // Where a view of the given size opens for a cursor in an available screen area: right of
    // and below the cursor, or left of / above it near the area's right / bottom edge.
    static QPoint viewPosition(const QPoint& cursor, const QRect& available, const QSize& size);

public slots:
    void showTimerTimeout();
    void hideTimerTimeout();

private:
    QPointer<ToolTipView> m_View;
    int m_DisplayTime = 0;
    QTimer* m_ShowTimer;
    QTimer* m_HideTimer;
    Zelq::Utils::SettingsValueBool* m_TooltipsEnabled = nullptr;
};

} // namespace QML
