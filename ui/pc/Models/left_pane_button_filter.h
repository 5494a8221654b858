#pragma once

#include <QPointer>
#include <QSortFilterProxyModel>

namespace Zelq {
namespace Configuration {
class Config;
}
} // namespace Zelq

namespace Models {

// The left-pane buttons the pane shows: the web portal's only when it is configured and on.
class LeftPaneButtonFilter : public QSortFilterProxyModel
{
    Q_OBJECT
public:
    explicit LeftPaneButtonFilter(const Zelq::Configuration::Config* config,
                                  QObject* parent = nullptr);

    using QSortFilterProxyModel::invalidateFilter;

protected:
    bool filterAcceptsRow(int sourceRow, const QModelIndex& sourceParent) const override;

private:
    QPointer<const Zelq::Configuration::Config> m_Config;
};

} // namespace Models
