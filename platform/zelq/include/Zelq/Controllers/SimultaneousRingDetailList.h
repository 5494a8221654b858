#pragma once

#include <QAbstractListModel>
#include <QList>

namespace Zelq {
namespace Controllers {

class SimultaneousRingDetail;

// The ring numbers of the simultaneous-ring service, in the server's order; the list owns them.
class SimultaneousRingDetailList : public QAbstractListModel
{
    Q_OBJECT
public:
    // Role of column 0 giving the row's SimultaneousRingDetail as a QObject.
    enum Role { DetailRole = 259 };

    explicit SimultaneousRingDetailList(QObject* parent = nullptr);

    QList<SimultaneousRingDetail*> getDetailList() const;
    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    void append(SimultaneousRingDetail* detail);
    // Takes the detail out of the list and deletes it later.
    void remove(SimultaneousRingDetail* detail);

private:
    QList<SimultaneousRingDetail*> m_Details;
};

} // namespace Controllers
} // namespace Zelq
