#pragma once

#include <QAbstractListModel>
#include <QPointer>
#include <QStringList>

namespace Zelq {
namespace Contacts {
class Contacts;
}
namespace Sessions {
class SessionManagerBase;
}
} // namespace Zelq

namespace Models {

// The numbers the user recently chose to transfer calls to, most recent first.
class RecentNumbersModel : public QAbstractListModel
{
    Q_OBJECT
public:
    static constexpr int kMaxNumbers = 5;

    RecentNumbersModel(Zelq::Sessions::SessionManagerBase* session, Zelq::Contacts::Contacts* contacts,
                       QObject* parent = nullptr);
    ~RecentNumbersModel() override;

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QHash<int, QByteArray> roleNames() const override;

public slots:
    // Puts the user's own presence transfer number first; an empty number changes nothing.
    void addOwnPresenceTransferNumber(const QString& number);

private:
    QPointer<Zelq::Sessions::SessionManagerBase> m_Session;
    QPointer<Zelq::Contacts::Contacts> m_Contacts;
    QStringList m_Numbers;
};

} // namespace Models
