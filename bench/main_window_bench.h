#pragma once

// What the main-window benchmarks share: the process's peak memory and a session of many
// contacts with a call-history entry each.

#include <sim_session.h>

#include <QString>

#include <sys/resource.h>
#include <sim_part.h>

namespace Bench {

inline long peakKilobytes()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

// Contacts c<i>@bench.invalid, each with one call (every second one outgoing, every seventh
// missed); with names, first names run backwards so the two sort orders differ.
inline void seedContactsAndHistory(int count, bool withNames = false)
{
    for (int i = 0; i < count; ++i) {
        const QString jid = QStringLiteral("c%1@bench.invalid").arg(i);
        QVariantMap contact{{"jid", jid}, {"displayName", QStringLiteral("Contact %1").arg(i)}};
        if (withNames) {
            contact.insert("firstName", QStringLiteral("First %1").arg(count - i));
            contact.insert("lastName", QStringLiteral("Last %1").arg(i));
        }
        TestSupport::simPeople().addContact(contact);
        TestSupport::simCalls().addHistoryEntry(
            {{"type", 0}, {"party", jid}, {"direction", i % 2}, {"missed", i % 7 == 0}});
    }
}

} // namespace Bench
