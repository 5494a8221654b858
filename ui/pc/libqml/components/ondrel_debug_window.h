#pragma once

#include "libqml/window/window.h"

#include <QPointer>

namespace QML {

// The meeting session's debug window, for support staff.
class OndrelDebugWindow : public Window
{
    Q_OBJECT
    Q_PROPERTY(QObject* ondSession READ getOndSession WRITE setOndSession NOTIFY ondrelSessionChanged)
public:
    explicit OndrelDebugWindow(QWindow* parent = nullptr);
    ~OndrelDebugWindow() override;

    QObject* getOndSession() const { return m_OndrelSession; }
    void setOndSession(QObject* session);
    // The window closes when its meeting session is destroyed.
    void setCloseOnSessionDestroyed();
    QSize computeMinimumSize() const override;

signals:
    void ondrelSessionChanged(QObject* ondSession);

private:
    QPointer<QObject> m_OndrelSession;
};

} // namespace QML
