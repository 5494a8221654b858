#pragma once

#include <QObject>
#include <QString>

namespace Zelq {
namespace Services {

// One presence rule: what the server does with incoming calls while the user's availability
// is in one state. Changes stay local until the handler stores the rules.
class PresenceRulesData : public QObject
{
    Q_OBJECT
public:
    // The actions of a rule: 0 and 3 none, 1 forward to the number, 2 silent alert.
    enum PresenceAction { NoAction = 0, Forward = 1, SilentAlert = 2, NotSet = 3 };
    Q_ENUM(PresenceAction)

    PresenceRulesData(int state, int action, const QString& param, QObject* parent = nullptr);

    // A Zelq::Presence::PresenceState::IMPState value: 12, 7, 19 or 2.
    int state() const;
    int action() const;
    void setAction(int action);
    QString param() const;
    // Every rule of this server carries a forward number, possibly empty.
    bool hasParam() const;
    void setParam(const QString& param);

signals:
    void changed();

private:
    const int m_State;
    int m_Action;
    QString m_Param;
};

} // namespace Services
} // namespace Zelq
