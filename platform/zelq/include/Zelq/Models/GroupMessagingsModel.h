#pragma once

#include <Zelq/Utils/SharedPointer.h>

#include <QAbstractListModel>
#include <QPointer>
#include <QSortFilterProxyModel>
#include <QStringList>
#include <QVector>

namespace Zelq {
namespace Contacts {
class Contacts;
}
namespace Controllers {
namespace Search {
class SearchController;
}
}
namespace Databases {
class Comms;
}
namespace Models {

class ContactSelectionModel;

// The group conversations of the chat store, one row each: "display" the conversation,
// ParticipantsRole its participants' addresses.
class GroupMessagingsModel : public QAbstractListModel
{
    Q_OBJECT
public:
    enum Roles { ParticipantsRole = Qt::UserRole + 1 };

    GroupMessagingsModel(Databases::Comms* commsDb, Utils::SharedPointer<Contacts::Contacts> contacts,
                         Controllers::Search::SearchController* searchController, QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QHash<int, QByteArray> roleNames() const override;

private:
    struct Conversation
    {
        QString id;
        QStringList participants;
    };
    void reload();

    QPointer<Databases::Comms> m_CommsDb;
    QVector<Conversation> m_Conversations;
};

// The group conversations whose conversation or a participant matches the filter, and that
// include every contact chosen in the selection model.
class GroupMessagingsFilter : public QSortFilterProxyModel
{
    Q_OBJECT
public:
    GroupMessagingsFilter(ContactSelectionModel* selection, QAbstractItemModel* model, QObject* parent = nullptr);

protected:
    bool filterAcceptsRow(int sourceRow, const QModelIndex& sourceParent) const override;

private:
    QPointer<ContactSelectionModel> m_Selection;
};

} // namespace Models
} // namespace Zelq
