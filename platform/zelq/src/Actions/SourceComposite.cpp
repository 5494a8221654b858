/*
 * Groups objects into one selection and tells listeners when its members or their actions change.
 * m_Sources keeps the order through guarded pointers and does not own the members, while m_Members
 * holds their addresses to spot duplicates, so additions and removals must touch both. The bulk
 * methods emit one actionsChanged at the end.
 */
#include <Zelq/Actions/SourceComposite.h>
#include <Zelq/Controllers/CommunicationSession.h>

#include <algorithm>

namespace Zelq {
namespace Actions {

SourceComposite::SourceComposite(QObject* parent) : Source(parent) {}
SourceComposite::~SourceComposite() = default;

QList<QObject*> SourceComposite::getSources() const
{
    QList<QObject*> alive;
    // Entries whose object has died are skipped but not erased, so m_Sources can be longer than
    // the result.
    for (const QPointer<QObject>& source : m_Sources)
        if (source)
            alive << source.data();
    return alive;
}

QList<Controllers::CommunicationSession*> SourceComposite::getCommunicationSessions() const
{
    QList<Controllers::CommunicationSession*> sessions;
    for (QObject* source : getSources())
        if (auto* session = qobject_cast<Controllers::CommunicationSession*>(source))
            sessions << session;
    return sessions;
}

void SourceComposite::addSource(QObject* source, bool notify)
{
    if (!source || m_Members.contains(source))
        return;
    m_Sources.append(source);
    m_Members.insert(source);
    connect(source, &QObject::destroyed, this, [this](QObject* gone) {
        // The pointer serves only as a key here. Without this removal, a new object at the same
        // address would be taken for a duplicate.
        m_Members.remove(gone);
        emit sourceDestroyed();
    });
    // What a member offers changes what the selection offers (a contact becoming a favourite).
    if (auto* member = qobject_cast<Source*>(source))
        connect(member, &Source::actionsChanged, this, &Source::actionsChanged);
    if (notify)
        emit actionsChanged();
}

// Removes members without a signal and returns whether any left. Null, unknown and repeated
// sources fail the lookup in m_Members and are skipped.
bool SourceComposite::takeOut(const QList<QObject*>& sources)
{
    QSet<QObject*> leaving;
    for (QObject* source : sources) {
        if (!m_Members.remove(source))
            continue;
        // This cuts the destroyed() link too, so a source that has left no longer causes
        // sourceDestroyed().
        disconnect(source, nullptr, this, nullptr);
        leaving.insert(source);
    }
    if (leaving.isEmpty())
        return false;
    m_Sources.erase(std::remove_if(m_Sources.begin(), m_Sources.end(),
                                   [&](const QPointer<QObject>& member) { return leaving.contains(member.data()); }),
                    m_Sources.end());
    return true;
}

void SourceComposite::removeSource(QObject* source, bool notify)
{
    if (takeOut({source}) && notify)
        emit actionsChanged();
}

void SourceComposite::addSources(const QList<QObject*>& sources)
{
    for (QObject* source : sources)
        addSource(source, false);
    // Sent even when the list was empty or held only known members.
    emit actionsChanged();
}

void SourceComposite::removeSources(const QList<QObject*>& sources)
{
    takeOut(sources);
    emit actionsChanged();
}

void SourceComposite::reset()
{
    for (QObject* source : getSources())
        disconnect(source, nullptr, this, nullptr);
    m_Sources.clear();
    m_Members.clear();
    emit actionsChanged();
}

QList<ActionData> SourceComposite::getActions() { return {}; }

} // namespace Actions
} // namespace Zelq
