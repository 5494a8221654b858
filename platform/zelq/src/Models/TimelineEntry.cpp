/*
 * Holds what all timeline rows have in common and signals changes to the unread flag, time and
 * last message only when the value differs. The timeline listens to the unread signal to keep its
 * totals, so the flag has to be changed through setNewComms().
 */
#include <Zelq/Models/TimelineEntry.h>
#include <Zelq/Contacts/IContact.h>

#include "Simulation/Parts.h"

namespace Zelq {
namespace Models {

TimelineEntry::TimelineEntry(QObject* parent) : Actions::Source(parent) {}

Contacts::IContact* TimelineEntry::getContact() const { return m_Contact; }
QObject* TimelineEntry::getPartyObject() const { return m_Contact.data(); }
void TimelineEntry::setContact(Contacts::IContact* contact) { m_Contact = contact; }

void TimelineEntry::setNewComms(bool newComms)
{
    if (m_NewComms == newComms)
        return;
    m_NewComms = newComms;
    emit newCommsChanged();
}

void TimelineEntry::setTime(const QDateTime& time)
{
    // QDateTime compares moments, so the same instant in UTC and in local time is equal; the extra
    // test lets a change of time spec through.
    if (m_Time == time && m_Time.timeSpec() == time.timeSpec())
        return;
    m_Time = time;
    emit timeChanged();
}

void TimelineEntry::setLastMessage(const QString& text)
{
    if (m_LastMessage == text)
        return;
    m_LastMessage = text;
    emit lastMessageChanged();
}

bool TimelineEntry::isChatType() const { return m_Type == Chat || m_Type == MultiContactChat; }

void TimelineEntry::dismissUnreadMessages()
{
    // Nothing unread means no request is recorded.
    if (!isChatType() || !m_NewComms)
        return;
    Simulation::recordRequest(QStringLiteral("timeline.dismissUnreadMessages"), {{QStringLiteral("id"), m_Id}});
    setNewComms(false);
}

void TimelineEntry::resetMissedCalls()
{
    if (m_Type != Call || !m_NewComms)
        return;
    Simulation::recordRequest(QStringLiteral("timeline.resetMissedCalls"), {{QStringLiteral("id"), m_Id}});
    setNewComms(false);
}

} // namespace Models
} // namespace Zelq
