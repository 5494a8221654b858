#pragma once

#include <QAbstractListModel>
#include <QList>

namespace Zelq {
namespace Contacts {
class IContact;
}
namespace Controllers {
namespace Search {
class SearchResultBase;
}
}
}

namespace Utils {
namespace Search {

// The contacts of one search's hits; the model owns them.
class SearchResultContacts : public QAbstractListModel
{
    Q_OBJECT
public:
    enum Roles { ContactRole = 333 };

    explicit SearchResultContacts(QObject* parent = nullptr);
    ~SearchResultContacts() override;

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QHash<int, QByteArray> roleNames() const override;

    // Adds the contact hits not yet listed (by address); other hits are skipped.
    void append(const QList<Zelq::Controllers::Search::SearchResultBase>& results);
    void clear();

private:
    QList<Zelq::Contacts::IContact*> m_Contacts;
};

} // namespace Search
} // namespace Utils
