#pragma once

#include <QObject>
#include <QPointer>
#include <QVector>

namespace Utils {

class AggregationEnabler;

// A voter with two writable votes (what QML bindings set) that it casts into any number
// of enablers. Enablers destroyed before the voter are dropped from its registrations.
class AggregationVoter : public QObject
{
    Q_OBJECT
    Q_PROPERTY(bool enabled READ isEnabled WRITE setEnabled)
    Q_PROPERTY(bool visible READ isVisible WRITE setVisible)
public:
    // Which of the voter's two votes a registration receives.
    struct Flags
    {
        bool enabled;
        bool visible;
    };

    explicit AggregationVoter(QObject* parent = nullptr);
    // A child of parent that votes both kinds into it.
    explicit AggregationVoter(AggregationEnabler* parent);
    ~AggregationVoter() override;

    bool isEnabled() const;
    void setEnabled(bool enabled);
    bool isVisible() const;
    void setVisible(bool visible);

    // Registers ae (duplicates allowed) and casts the selected current votes into it.
    void addAggregator(AggregationEnabler* ae, Flags flags = {true, true});
    // Forgets every registration of ae and withdraws both votes from it.
    void removeAggregator(AggregationEnabler* ae);

private:
    struct Registration
    {
        QPointer<AggregationEnabler> enabler;
        Flags flags;
    };

    void vote(bool enabledKind, bool value);
    void dropDeadRegistrations();

    QVector<Registration> m_Registrations;
    bool m_Enabled = true;
    bool m_Visible = true;
};

} // namespace Utils
