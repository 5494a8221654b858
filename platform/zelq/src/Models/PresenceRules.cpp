/*
 * Shows a list of presence rule objects as rows and passes their changes on to the views. reset
 * takes over a whole new list, makes the model its owner and follows each rule's changed signal,
 * which ruleChanged turns into a dataChanged for the row.
 */
#include <Zelq/Models/PresenceRules.h>

#include <Zelq/Services/PresenceRulesData.h>

namespace Zelq {
namespace Models {

PresenceRules::PresenceRules(QObject* parent) : QAbstractListModel(parent) {}

int PresenceRules::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : m_Rules.size();
}

QVariant PresenceRules::data(const QModelIndex& index, int role) const
{
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return QVariant();
    const Services::PresenceRulesData* rule = m_Rules.at(index.row());
    switch (role) {
    case StateRole: return rule->state();
    case ActionRole: return rule->action();
    case Qt::DisplayRole:
    case ParamRole: return rule->param();
    default: return QVariant();
    }
}

QHash<int, QByteArray> PresenceRules::roleNames() const
{
    return {{StateRole, "state"}, {ActionRole, "action"}, {ParamRole, "param"}};
}

// The pointers still belong to the model and end with the next reset.
QList<Services::PresenceRulesData*> PresenceRules::list() const { return m_Rules; }

// The former rules are deleted at the end, so the new list must not contain any of them.
void PresenceRules::reset(const QList<Services::PresenceRulesData*>& rules)
{
    beginResetModel();
    // Kept until the reset is over, so views do not meet a deleted rule while they still hold the
    // old rows.
    const QList<Services::PresenceRulesData*> old = m_Rules;
    m_Rules = rules;
    for (Services::PresenceRulesData* rule : rules) {
        rule->setParent(this);
        connect(rule, &Services::PresenceRulesData::changed, this, [this, rule] { ruleChanged(rule); });
    }
    endResetModel();
    qDeleteAll(old);
}

void PresenceRules::ruleChanged(Services::PresenceRulesData* rule)
{
    // The row is looked up by pointer; a rule that is not in the list is ignored.
    const int row = m_Rules.indexOf(rule);
    if (row < 0)
        return;
    const QModelIndex at = index(row);
    emit dataChanged(at, at, {ActionRole, ParamRole, Qt::DisplayRole});
}

} // namespace Models
} // namespace Zelq
