#pragma once

#include <Zelq/Utils/SharedPointer.h>

#include <QHash>
#include <QModelIndex>
#include <QObject>
#include <QPointer>

class QAbstractItemModel;

namespace Zelq {
namespace Contacts {
class Contacts;
class IContact;
} // namespace Contacts
} // namespace Zelq

namespace Utils {
namespace ContactNotification {

// Watches a boolean role of the contact list and remembers the last value seen for each
// contact; a change that the subclass accepts is handed to it, at most one per
// notification of the model.
class NotificationBase : public QObject
{
    Q_OBJECT
public:
    NotificationBase(const Zelq::Utils::SharedPointer<Zelq::Contacts::Contacts>& contacts, int role,
                     QObject* parent = nullptr);

public slots:
    void rowsInserted(const QModelIndex& parent, int start, int end);
    void rowsRemoved(const QModelIndex& parent, int start, int end);
    void dataChanged(const QModelIndex& topLeft, const QModelIndex& bottomRight);

protected:
    virtual void handleTransition(const Zelq::Utils::SharedPointer<Zelq::Contacts::IContact>& contact) = 0;
    virtual bool acceptsState(bool state) const = 0;

    // Records the state of every row without handing on any change: contacts in their
    // state when watching starts are not announced.
    void recordAllRows();

private:
    void checkRows(int first, int last, bool announce);
    Zelq::Utils::SharedPointer<Zelq::Contacts::IContact> contact(int id) const;

    int m_Role;
    // Contact id -> last state seen.
    QHash<int, bool> m_States;
    QPointer<QAbstractItemModel> m_Model;
    Zelq::Utils::SharedPointer<Zelq::Contacts::Contacts> m_Contacts;
};

} // namespace ContactNotification
} // namespace Utils
