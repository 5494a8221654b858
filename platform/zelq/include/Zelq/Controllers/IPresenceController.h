#pragma once

#include <QObject>

namespace Zelq {
namespace Controllers {

// Publishes the own presence of a session.
class IPresenceController : public QObject
{
    Q_OBJECT
public:
    explicit IPresenceController(QObject* parent = nullptr);

    bool isInitialized() const { return m_Initialized; }
    // Presence is not published while the user works offline.
    bool isOfflineMode() const { return m_OfflineMode; }

public slots:
    // Stops publishing; called when the session closes.
    virtual void uninitialize();

signals:
    void offlineModeChanged(bool offline);

private:
    bool m_Initialized = true;
    bool m_OfflineMode = false;
};

} // namespace Controllers
} // namespace Zelq
