#pragma once

#include <Zelq/Contacts/Properties.h>

#include <QMap>
#include <QObject>
#include <QPointer>
#include <QVariant>

namespace Zelq {
namespace Contacts {
class IContact;
}
namespace Controllers {
namespace Search {

// The directory's answer to one contact synchronisation; owned by the search controller.
class ContactSyncResult : public QObject
{
    Q_OBJECT
public:
    ContactSyncResult(Contacts::IContact* contact, QObject* parent = nullptr);

    // The contact that was synchronised, or null once it is gone.
    Contacts::IContact* getContact() const;
    bool hasMultipleMatches() const { return m_Multiple; }
    QMap<Contacts::Properties::Key, QVariant> getProperties() const { return m_Properties; }

    // Simulation: the directory's answer arrives; syncDone follows.
    void complete(const QMap<Contacts::Properties::Key, QVariant>& properties, bool multiple);
    // Simulation: the directory could not be asked; syncError follows.
    void fail() { emit syncError(); }
    // Simulation: the directory answers what it knows under that key after its search time.
    void answerLater(const QString& directoryKey);

signals:
    void syncDone();
    void syncError();

private:
    QPointer<Contacts::IContact> m_Contact;
    QMap<Contacts::Properties::Key, QVariant> m_Properties;
    bool m_Multiple = false;
};

} // namespace Search
} // namespace Controllers
} // namespace Zelq
