#pragma once

#include <Zelq/Models/TimelineEntry.h>
#include <Zelq/Utils/SharedPointer.h>

#include <QList>

namespace Zelq {
namespace Models {

// A chat entry of the communication history with several parties (type 9).
class TimelineEntryChat : public TimelineEntry
{
    Q_OBJECT
public:
    explicit TimelineEntryChat(QObject* parent = nullptr);

    // The chat's parties; an entry is null once its contact is gone.
    QList<Utils::SharedPointer<Contacts::IContact>> getContacts() const { return m_Contacts; }
    void setContacts(const QList<Utils::SharedPointer<Contacts::IContact>>& contacts) { m_Contacts = contacts; }

private:
    QList<Utils::SharedPointer<Contacts::IContact>> m_Contacts;
};

} // namespace Models
} // namespace Zelq
