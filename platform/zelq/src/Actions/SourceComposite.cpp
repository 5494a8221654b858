#include <Zelq/Actions/SourceComposite.h>
#include <Zelq/Controllers/CommunicationSession.h>

namespace Zelq {
namespace Actions {

SourceComposite::SourceComposite(QObject* parent) : Source(parent) {}
SourceComposite::~SourceComposite() = default;

QList<QObject*> SourceComposite::getSources() const
{
    QList<QObject*> alive;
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
    if (!source || m_Sources.contains(source))
        return;
    m_Sources.append(source);
    connect(source, &QObject::destroyed, this, &SourceComposite::sourceDestroyed);
    if (notify)
        emit actionsChanged();
}

void SourceComposite::removeSource(QObject* source, bool notify)
{
    if (!m_Sources.removeAll(source))
        return;
    disconnect(source, nullptr, this, nullptr);
    if (notify)
        emit actionsChanged();
}

void SourceComposite::addSources(const QList<QObject*>& sources)
{
    for (QObject* source : sources)
        addSource(source, false);
    emit actionsChanged();
}

void SourceComposite::removeSources(const QList<QObject*>& sources)
{
    for (QObject* source : sources)
        removeSource(source, false);
    emit actionsChanged();
}

void SourceComposite::reset()
{
    for (QObject* source : getSources())
        disconnect(source, nullptr, this, nullptr);
    m_Sources.clear();
    emit actionsChanged();
}

QList<ActionData> SourceComposite::getActions() { return {}; }

} // namespace Actions
} // namespace Zelq
