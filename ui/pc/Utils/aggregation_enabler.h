#pragma once

#include <QHash>
#include <QObject>

class QAction;
class QMenu;

namespace Utils {

// Combines the latest "enabled" and "visible" votes of any number of voters (any QObject)
// into one enabled and one visible state. Lives as a child of its target.
class AggregationEnabler : public QObject
{
    Q_OBJECT
public:
    // A QAction or QMenu target is bound at once; other targets connect the signals themselves.
    explicit AggregationEnabler(QObject* target, bool allVotesRequired = true);
    ~AggregationEnabler() override;

    bool isEnabled() const;
    bool isVisible() const;
    bool allVotesRequired() const;

    void setEnabledBySender(bool value, QObject* sender);
    void setVisibleBySender(bool value, QObject* sender);
    void removeVoter(QObject* voter);

    void aggregate(QAction* action);
    void aggregate(QMenu* menu);
    // Makes this enabler one voter of ae.
    void aggregate(AggregationEnabler* ae);

signals:
    void enabled(bool enabled);
    void disabled(bool disabled);
    void visible(bool visible);
    void hidden(bool hidden);

public slots:
    // These vote for the signal's sender; call them through connections only.
    void setEnabled(bool enabled);
    void setDisabled(bool disabled);
    void setVisible(bool visible);
    void setHidden(bool hidden);
    void onVoterDestroyed();

private:
    void watchVoter(QObject* voter);
    void recalculate();

    QHash<QObject*, bool> m_EnabledVotes;
    QHash<QObject*, bool> m_VisibleVotes;
    bool m_Enabled = true;
    bool m_Visible = true;
    const bool m_AllVotesRequired;
};

} // namespace Utils

#include "Utils/aggregation_voter.h"
