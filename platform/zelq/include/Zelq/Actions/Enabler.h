#pragma once

#include <Zelq/Actions/Action.h>

#include <QObject>

namespace Zelq {
namespace Actions {

// Votes on whether core actions may run.
class Enabler : public QObject
{
    Q_OBJECT
public:
    explicit Enabler(QObject* parent = nullptr);
    ~Enabler() override;

    // The last vote; the simulation's enablers vote alike for every action.
    bool isEnabled(Action::Id id) const { return m_Enabled; }
    // Stores the vote and emits enable.
    void setEnabled(bool enabled);
    // The actions the vote applies to when a provider registers the enabler.
    virtual bool covers(Action::Id) const { return true; }

signals:
    void enable(bool enabled);

private:
    bool m_Enabled = true;
};

} // namespace Actions
} // namespace Zelq
