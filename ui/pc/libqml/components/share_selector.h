#pragma once

#include "libqml/window/window.h"

#include <QPointer>

namespace Zelq {
namespace Controllers {
class CommunicationSession;
}
} // namespace Zelq

namespace QML {

// The window in which the user picks the display or application to share. Its creator
// loads the view into it; the window is the view's context object.
class ShareSelector : public Window
{
    Q_OBJECT
    Q_PROPERTY(QObject* session READ getSession CONSTANT)
    Q_PROPERTY(QObject* share READ getShare CONSTANT)

public:
    ShareSelector(Zelq::Controllers::CommunicationSession* session, bool alwaysOnTop, QWindow* parent = nullptr);
    ~ShareSelector() override;

    QObject* getSession() const;
    // The conversation's share, or null.
    QObject* getShare() const;

    // Turns the desktop composition back on while the share has not started or is only viewed.
    Q_INVOKABLE void reEnableAero();
    // Starts sharing display number display through the conversation's share handler.
    Q_INVOKABLE void startShare(int display);

    bool handleClose() override;
    QSize computeMinimumSize() const override;

signals:
    void sessionDeleted();
    void accepted();
    void cancelled();
    void closed();

protected:
    void showEvent(QShowEvent* event) override;

private:
    QPointer<Zelq::Controllers::CommunicationSession> m_Session;
};

} // namespace QML
