#pragma once

#include <Zelq/Contacts/ContactPtr.h>
#include <Zelq/Utils/SharedPointer.h>

#include <QAbstractListModel>
#include <QList>
#include <QStringList>

namespace Zelq {
namespace Contacts {
class Contacts;
}
namespace Models {

// The contacts chosen in a form, in the order they were chosen; one row each. A chosen contact
// that is deleted (removed from the list) leaves its row.
class ContactSelectionModel : public QAbstractListModel
{
    Q_OBJECT
public:
    enum Roles { JidRole = Qt::UserRole + 1, ContactIdRole, ValidRole };

    ContactSelectionModel(Utils::SharedPointer<Contacts::Contacts> contacts, QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QHash<int, QByteArray> roleNames() const override;

    // A contact already chosen is not added twice.
    void appendContact(const Contacts::ContactPtr& contact);
    // A contact row of a search result (its "modelItem"); false for anything else.
    Q_INVOKABLE bool appendContactObject(QObject* contact);
    Q_INVOKABLE void removeContact(int row);
    Q_INVOKABLE void clear();

    QList<Contacts::ContactPtr> getContacts() const { return m_Contacts; }
    // The addresses of the chosen contacts that have one.
    QStringList getContactJids() const;
    QList<int> getContactIds() const;
    // Some chosen entry has no address to reach it by.
    bool hasInvalidNames() const;

signals:
    void selectedContactsChanged();

private:
    // Rows whose contact was deleted go.
    void dropDeleted();

    Utils::SharedPointer<Contacts::Contacts> m_ContactManager;
    QList<Contacts::ContactPtr> m_Contacts;
};

} // namespace Models
} // namespace Zelq
