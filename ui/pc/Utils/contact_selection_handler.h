#pragma once

#include "Utils/selection_handler_base.h"

#include <Zelq/Utils/SharedPointer.h>

namespace Zelq {
namespace Contacts {
class Contacts;
}
} // namespace Zelq

namespace Utils {

// The selection of a contact list.
class ContactSelectionHandler : public SelectionHandlerBase
{
    Q_OBJECT
public:
    enum { ObjectRole = 333 };

    ContactSelectionHandler(QAbstractItemModel* model, QItemSelectionModel* selectionModel,
                            Zelq::Utils::SharedPointer<Zelq::Contacts::Contacts> contactsManager,
                            QObject* parent = nullptr);

    // Ids of the selected contacts the contact list knows, joined by ",".
    QString selectionAsString() const override;
    int getObjectRole() const override { return ObjectRole; }
    bool isSelectable(const QModelIndex& index) const override;

    // The selected contacts that can be acted on as contacts (those the core does not exclude).
    QList<QObject*> getSelectedContacts() const;

private:
    Zelq::Utils::SharedPointer<Zelq::Contacts::Contacts> m_ContactsManager;
};

} // namespace Utils
