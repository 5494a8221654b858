/*
 * Turns the objects a view reports as visible into distinct contacts and asks the session's
 * presence controller to follow those not asked for before. Each report replaces the stored
 * visible list, while the record of followed contacts carries over from one report to the next.
 */
#include "libqml/items/presence_watcher_context.h"

#include "app_context.h"

#include <Zelq/Controllers/IPresenceController.h>
#include <Zelq/Sessions/SessionManagerBase.h>

namespace QML {

PresenceWatcherContext::PresenceWatcherContext(QQuickItem* parent) : QQuickItem(parent) {}

void PresenceWatcherContext::updateVisibleContacts(const QList<QObject*>& contactObjs)
{
    QList<Zelq::Utils::SharedPointer<Zelq::Contacts::IContact>> contacts;
    QList<Zelq::Contacts::IContact*> seen;
    for (QObject* object : contactObjs) {
        auto* contact = qobject_cast<Zelq::Contacts::IContact*>(object);
        // The cast gives null for a null entry or an object of another type, so A, A, null, B
        // yields A, B.
        if (!contact || seen.contains(contact))
            continue;
        seen.append(contact);
        contacts.append(Zelq::Utils::SharedPointer<Zelq::Contacts::IContact>(contact));
    }
    m_VisibleContacts = contacts;
    followNewContacts(seen);
}

// The server is asked once per contact for as long as this view lives, not on every scroll.
void PresenceWatcherContext::followNewContacts(const QList<Zelq::Contacts::IContact*>& contacts)
{
    AppContext* app = AppContext::instance();
    Zelq::Sessions::SessionManagerBase* session = app ? app->getCurrentSession().data() : nullptr;
    Zelq::Controllers::IPresenceController* controller = session ? session->presenceController() : nullptr;
    // Returning before anything is recorded lets a later report, made once a controller exists,
    // still ask for these contacts.
    if (!controller)
        return;
    // A QPointer turns null when its contact is deleted; without this the list would fill with
    // dead entries.
    m_Followed.removeAll(QPointer<Zelq::Contacts::IContact>());
    for (Zelq::Contacts::IContact* contact : contacts) {
        if (m_Followed.contains(contact))
            continue;
        m_Followed.append(contact);
        controller->followContactPresence(contact);
    }
}

} // namespace QML
