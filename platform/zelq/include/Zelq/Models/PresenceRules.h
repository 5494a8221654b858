#pragma once

#include <QAbstractListModel>
#include <QList>

namespace Zelq {
namespace Services {
class PresenceRulesData;
}
namespace Models {

// The presence rules, one row per availability state; it owns the rule objects.
class PresenceRules : public QAbstractListModel
{
    Q_OBJECT
public:
    enum Role { StateRole = Qt::UserRole + 1, ActionRole, ParamRole };

    explicit PresenceRules(QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QHash<int, QByteArray> roleNames() const override;

    QList<Services::PresenceRulesData*> list() const;
    // Replaces the rules (the earlier ones are deleted) and takes the new ones.
    void reset(const QList<Services::PresenceRulesData*>& rules);

private:
    void ruleChanged(Services::PresenceRulesData* rule);

    QList<Services::PresenceRulesData*> m_Rules;
};

} // namespace Models
} // namespace Zelq
