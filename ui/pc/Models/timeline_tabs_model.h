/*
 * Declares a list of history tabs whose rows are fixed at construction, together with a plain
 * holder for the filter in use. The two are independent: setting the filter neither checks it
 * against the tabs nor signals a change.
 */
#pragma once

#include <QAbstractListModel>
#include <QList>
#include <QPointer>
#include <QString>

namespace Zelq {
namespace Configuration {
class Config;
}
} // namespace Zelq

namespace Models {

// The tabs above the history list and the history filter last applied.
class TimeLineTabsModel : public QAbstractListModel
{
    Q_OBJECT
public:
    enum Roles { FilterTypeRole = 296, PositionRole = 357 };
    enum FilterType { Calls = 0, VoiceMail = 2 };

    // A null config leaves the model without tabs. The positions are read only during
    // construction, so a later change to them does not reorder the rows.
    explicit TimeLineTabsModel(const Zelq::Configuration::Config* config,
                               QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QHash<int, QByteArray> roleNames() const override;

    Q_INVOKABLE QString getToolTip(int index) const;
    // Outside the list: the first tab's type (0 without tabs).
    int filterTypeAt(int index) const;
    int getFilterType(int index) const { return filterTypeAt(index); }
    int currentFilter() const { return m_CurrentFilter; }
    void setCurrentFilter(int filterType) { m_CurrentFilter = filterType; }

public slots:
    void updateIconColors();

private:
    struct TimelineTab
    {
        int filterType;
        // Serves as a sort key: gaps and equal values are allowed, and it is not the row number.
        int position;
        QString name;
    };

    QList<TimelineTab> m_Tabs;
    int m_CurrentFilter = 0;
    QPointer<const Zelq::Configuration::Config> m_Config;
};

} // namespace Models
