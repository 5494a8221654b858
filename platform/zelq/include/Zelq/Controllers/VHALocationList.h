#pragma once

#include <QAbstractListModel>
#include <QList>

namespace Zelq {
namespace Controllers {

class VHALocation;

// The locations of the anywhere service, in the server's order; the list owns them.
class VHALocationList : public QAbstractListModel
{
    Q_OBJECT
public:
    // Role of column 0 giving the row's VHALocation as a QObject.
    enum Role { LocationRole = 268 };

    explicit VHALocationList(QObject* parent = nullptr);

    QList<VHALocation*> getLocations() const;
    VHALocation* getLocation(int row) const;
    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    void append(VHALocation* location);
    // Takes the location out of the list and deletes it later.
    void remove(VHALocation* location);

private:
    QList<VHALocation*> m_Locations;
};

} // namespace Controllers
} // namespace Zelq
