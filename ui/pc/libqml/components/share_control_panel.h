#pragma once

#include "libqml/window/window.h"

#include <QPointer>
#include <QRect>
#include <QSize>

namespace Zelq {
namespace Controllers {
class CommunicationSession;
}
namespace Sessions {
class SessionManagerBase;
}
} // namespace Zelq

namespace Utils {
class CommunicationSessionUiHelper;
}

namespace QML {

// The small floating panel that stays on top while the user shares: pause, microphone,
// switching what is shared, preview and stop. It remembers its size for the next share.
class ShareControlPanel : public Window
{
    Q_OBJECT
    Q_PROPERTY(QObject* session READ getSession CONSTANT)
    Q_PROPERTY(QObject* share READ getShare CONSTANT)
    Q_PROPERTY(QObject* commssessionUIHelper READ getCommsSessionUiHelper CONSTANT)
    Q_PROPERTY(QSize sizeWithNoPreview READ getSizeWithNoPreview CONSTANT)
    Q_PROPERTY(QSize minSizeWithPreview READ getMinSizeWithPreview CONSTANT)
    Q_PROPERTY(QSize maxSizeWithPreview READ getMaxSizeWithPreview CONSTANT)
    Q_PROPERTY(QString sessionTitle READ getSessionTitle CONSTANT)

public:
    ShareControlPanel(Zelq::Controllers::CommunicationSession* session,
                      Utils::CommunicationSessionUiHelper* helper,
                      Zelq::Sessions::SessionManagerBase* sessionManager, QWindow* parent = nullptr);

    QObject* getSession() const;
    // The conversation's share, or null.
    QObject* getShare() const;
    QObject* getCommsSessionUiHelper() const;
    static QSize getSizeWithNoPreview() { return QSize(232, 95); }
    static QSize getMinSizeWithPreview() { return QSize(232, 225); }
    static QSize getMaxSizeWithPreview() { return QSize(608, 438); }
    QString getSessionTitle() const;

    // Top-left corner 20 px in from the top right of the area.
    void positionAtTopRight(const QRect& area);

    // The size saved by the previous panel, else the smallest size with preview.
    Q_INVOKABLE QSize getPreviousSize() const;
    // A paused share runs again through the conversation's share handler.
    Q_INVOKABLE void resumeShare();

    QSize computeMinimumSize() const override;
    QSize computeMaximumSize() const override;

public slots:
    // Keeps the size for the next panel: when the panel closes, its conversation goes or the
    // application announces its close.
    void storeSize();
    void moveBy(int dx, int dy);
    void resizeBy(int dx, int dy);
    void resizeTo(QSize newSize);
    void ensurePanelFitsScreen(QSize newSize);

signals:
    void sessionDeleted();
    void showShareSelector();

protected:
    bool event(QEvent* event) override;

private slots:
    void updateMinMaxSize();

private:
    QPointer<Zelq::Controllers::CommunicationSession> m_Session;
    QPointer<Utils::CommunicationSessionUiHelper> m_Helper;
    QPointer<Zelq::Sessions::SessionManagerBase> m_SessionManager;
};

} // namespace QML
