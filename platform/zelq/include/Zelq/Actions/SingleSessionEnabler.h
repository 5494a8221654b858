#pragma once

#include <Zelq/Actions/Enabler.h>

#include <QList>
#include <QPointer>

namespace Zelq {
namespace Sessions {
class SubSession;
}
namespace Actions {

// Enables its actions only while one sub-session is connected.
class SingleSessionEnabler : public Enabler
{
    Q_OBJECT
public:
    SingleSessionEnabler(Sessions::SubSession* subSession, const QList<Action::Id>& ids,
                         QObject* parent = nullptr);

    bool covers(Action::Id id) const override { return m_Ids.contains(id); }

public slots:
    // Follows another sub-session (or none: disabled).
    void onSubSessionChanged(Zelq::Sessions::SubSession* subSession);

private:
    void update();

    QPointer<Sessions::SubSession> m_SubSession;
    QList<Action::Id> m_Ids;
};

} // namespace Actions
} // namespace Zelq
