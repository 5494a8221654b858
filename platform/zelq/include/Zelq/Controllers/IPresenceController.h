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

public slots:
    // Stops publishing; called when the session closes.
    virtual void uninitialize();

private:
    bool m_Initialized = true;
};

} // namespace Controllers
} // namespace Zelq
