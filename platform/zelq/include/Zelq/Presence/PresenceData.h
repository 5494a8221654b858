#pragma once

#include <Zelq/Presence/PresenceState.h>

#include <QObject>
#include <QString>

namespace Zelq {
namespace Presence {

// The presence and avatar of one contact.
class PresenceData : public QObject
{
    Q_OBJECT
public:
    explicit PresenceData(QObject* parent = nullptr);

    PresenceState::IMPState getState() const { return m_State; }
    QString getStatusText() const { return m_StatusText; }

public slots:
    // Publishes the own presence as a local-interface client asked for.
    void publishInternalPresence(Zelq::Presence::PresenceState::IMPState state, bool manual,
                                 int duration);
    void setStatusText(const QString& text, bool manual);

private:
    PresenceState::IMPState m_State = PresenceState::Available;
    QString m_StatusText;
};

} // namespace Presence
} // namespace Zelq
