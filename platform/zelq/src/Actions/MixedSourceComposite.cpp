/*
 * Keeps a composite whose members are those of the contact part followed by those of the
 * conversation part. Both parts are watched, and a change in membership rebuilds the whole list,
 * which keeps contacts ahead of conversations.
 */
#include <Zelq/Actions/ActiveCommsSourceComposite.h>
#include <Zelq/Actions/ContactSourceComposite.h>
#include <Zelq/Actions/MixedSourceComposite.h>

namespace Zelq {
namespace Actions {

MixedSourceComposite::MixedSourceComposite(const Configuration::Config*, ContactSourceComposite* contacts,
                                           ActiveCommsSourceComposite* activeComms, QObject* parent)
    : SourceComposite(parent)
    , m_Contacts(contacts)
    , m_ActiveComms(activeComms)
{
    for (SourceComposite* part : {static_cast<SourceComposite*>(contacts), static_cast<SourceComposite*>(activeComms)}) {
        if (!part)
            continue;
        connect(part, &Source::actionsChanged, this, &MixedSourceComposite::follow);
        connect(part, &SourceComposite::sourceDestroyed, this, &MixedSourceComposite::follow);
    }
    follow();
}

void MixedSourceComposite::follow()
{
    QList<QObject*> members;
    if (m_Contacts)
        members << m_Contacts->getSources();
    if (m_ActiveComms)
        members << m_ActiveComms->getSources();
    // A part also signals when only a member's actions changed; membership is the same then, and
    // addSource() already forwards that signal from the member.
    if (members == getSources())
        return;
    // Removed silently, so that listeners hear once, from addSources(), when the new list is
    // complete.
    for (QObject* source : getSources())
        removeSource(source, false);
    addSources(members);
}

} // namespace Actions
} // namespace Zelq
