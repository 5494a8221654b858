#pragma once

#include "libqml/window/window.h"

#include <QPointer>

namespace QML {

// The meeting session's debug window, for support staff.
class OndrelDebugWindow : public Window
{
    Q_OBJECT
    Q_PROPERTY(QObject* ondSession READ getOndSession WRITE setOndSession NOTIFY ondSessionChanged)
public:
    explicit OndrelDebugWindow(QWindow* parent = nullptr);
    ~OndrelDebugWindow() override;

    QObject* getOndSession() const { return m_OndSession; }
    void setOndSession(QObject* session);
    // The window closes when its meeting session is destroyed.
    void setCloseOnSessionDestroyed();
    // Loads the view; false when it fails.
    bool activate();

signals:
    void ondSessionChanged();

private:
    QPointer<QObject> m_OndSession;
    QMetaObject::Connection m_CloseConnection;
};

} // namespace QML
