#include "libqml/items/presence_watcher_context.h"

namespace QML {

PresenceWatcherContext::PresenceWatcherContext(QQuickItem* parent) : QQuickItem(parent) {}

void PresenceWatcherContext::updateVisibleContacts(const QList<QObject*>& contactObjs)
{
    QList<Zelq::Utils::SharedPointer<Zelq::Contacts::IContact>> contacts;
    QList<Zelq::Contacts::IContact*> seen;
    for (QObject* object : contactObjs) {
        auto* contact = qobject_cast<Zelq::Contacts::IContact*>(object);
        if (!contact || seen.contains(contact))
            continue;
        seen.append(contact);
        contacts.append(Zelq::Utils::SharedPointer<Zelq::Contacts::IContact>(contact));
    }
    m_VisibleContacts = contacts;
}

} // namespace QML
