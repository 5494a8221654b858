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
    Q_PROPERTY(QList<QObject*> applications READ getApplications NOTIFY applicationsChanged)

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
    // The same for an application, by its process id.
    Q_INVOKABLE void startApplicationShare(qint64 pid);
    // The applications that can be shared (BrixClient::ScrapingObject), as of the last showing.
    QList<QObject*> getApplications() const;

    bool handleClose() override;
    QSize computeMinimumSize() const override;

signals:
    void sessionDeleted();
    void accepted();
    void cancelled();
    void closed();
    void applicationsChanged();

protected:
    void showEvent(QShowEvent* event) override;

private:
    void refreshApplications();

    QPointer<Zelq::Controllers::CommunicationSession> m_Session;
    QList<QObject*> m_Applications;
};

} // namespace QML
