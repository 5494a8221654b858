/*
 * Declares a list model of regions, each a name and a host, with at most one active. setRegions
 * supplies the rows, QML moves the active one by step or by index, and both active-region
 * properties are read again on activeRegionChanged.
 */
#pragma once

#include <QAbstractListModel>
#include <QVector>

namespace Zelq {
namespace Models {

// Service regions the user may pick before sign-in.
class RegionsModel : public QAbstractListModel
{
    Q_OBJECT
    Q_PROPERTY(bool showHost READ getShowHost CONSTANT)
    Q_PROPERTY(QString activeRegionHost READ getActiveRegionHost NOTIFY activeRegionChanged)
    Q_PROPERTY(QString activeRegionLocalizedName READ getActiveRegionLocalizedName NOTIFY activeRegionChanged)
public:
    enum Roles { NameRole = Qt::UserRole + 1, HostRole };

    struct Region
    {
        QString name;
        QString host;
    };

    explicit RegionsModel(QObject* parent = nullptr);

    Q_INVOKABLE int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QHash<int, QByteArray> roleNames() const override;

    // The showHost property is CONSTANT and has no notify signal, so a QML binding evaluated
    // before this call keeps the earlier value.
    void setRegions(const QVector<Region>& regions, bool showHost);
    bool getShowHost() const;
    QString getActiveRegionHost() const;
    QString getActiveRegionLocalizedName() const;

    Q_INVOKABLE void nextRegion();
    Q_INVOKABLE void prevRegion();
    Q_INVOKABLE void setActiveRegionIndex(int index);

signals:
    void activeRegionChanged();

private:
    QVector<Region> m_Regions;
    // Row of the active region; -1 stands for none, since 0 is already the first row.
    int m_Active = -1;
    bool m_ShowHost = false;
};

} // namespace Models
} // namespace Zelq
