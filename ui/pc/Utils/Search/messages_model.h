#pragma once

#include "Utils/Search/message.h"

#include <Zelq/Contacts/ContactPtr.h>
#include <Zelq/Controllers/ChatType.h>
#include <Zelq/Controllers/Search/SearchResultBase.h>
#include <Zelq/Utils/SharedPointer.h>

#include <QAbstractListModel>
#include <QList>
#include <QPointer>
#include <QSharedPointer>

namespace Zelq {
namespace Contacts {
class Contacts;
}
namespace Controllers {
class CommsSessionController;
}
}

namespace Utils {
namespace Search {

// The message hits of one search source, one row each in delivery order; every delivery
// replaces them all. Activating a hit opens its conversation through the session.
class MessagesModel : public QAbstractListModel
{
    Q_OBJECT
public:
    enum Roles { ItemTypeRole = 323, ModelItemRole = 332 };
    // The group list's item type of a message hit.
    static constexpr int MessageItemType = 7;

    MessagesModel(Zelq::Utils::SharedPointer<Zelq::Contacts::Contacts> contactsManager,
                  Zelq::Controllers::CommsSessionController* commsSessionCtrl, QObject* parent);
    ~MessagesModel() override;

    // The contact a participant string names, or null.
    virtual Zelq::Utils::SharedPointer<Zelq::Contacts::IContact> getContact(const QString& participant) = 0;

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;

    using QAbstractListModel::setData;
    void setData(QList<Zelq::Controllers::Search::SearchResultBase> results);
    void clear();

signals:
    void createGroupChat(QString jid, Zelq::Controllers::ChatType::Value chatType, QString messageContext);
    void createChat(QList<Zelq::Contacts::ContactPtr> contacts, bool activate, QString messageContext = QString(),
                    QString roomName = QString(), QString emailAddress = QString(), bool = false, bool = false);
    void createPluvoChat(QString guid, QString messageContext, bool incoming = false);

private slots:
    void onOpenConversation();

protected:
    Zelq::Utils::SharedPointer<Zelq::Contacts::Contacts> m_ContactsManager;

private:
    QList<QSharedPointer<Message>> m_Rows;
};

} // namespace Search
} // namespace Utils
