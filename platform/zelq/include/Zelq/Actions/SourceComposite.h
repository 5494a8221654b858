#pragma once

#include <Zelq/Actions/Source.h>

#include <QList>
#include <QPointer>
#include <QSet>

namespace Zelq {
namespace Controllers {
class CommunicationSession;
}
namespace Actions {

// A selection of sources (contacts, history entries, conversations) offered as one.
class SourceComposite : public Source
{
    Q_OBJECT
public:
    explicit SourceComposite(QObject* parent = nullptr);
    ~SourceComposite() override;

    // The members still alive, in the order they were added.
    QList<QObject*> getSources() const;
    // The members that are conversations.
    QList<Controllers::CommunicationSession*> getCommunicationSessions() const;

    void addSource(QObject* source, bool notify = true);
    void removeSource(QObject* source, bool notify = true);
    void addSources(const QList<QObject*>& sources);
    void removeSources(const QList<QObject*>& sources);
    void reset();

    QList<ActionData> getActions() override;

signals:
    void sourceDestroyed();

private:
    // Takes the given members out in one pass; true when any was a member.
    bool takeOut(const QList<QObject*>& sources);

    QList<QPointer<QObject>> m_Sources;
    // The live members, for constant-time lookups on selections of thousands of rows.
    QSet<QObject*> m_Members;
};

} // namespace Actions
} // namespace Zelq
