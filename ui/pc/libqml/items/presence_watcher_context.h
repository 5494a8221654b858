#pragma once

#include <Zelq/Contacts/IContact.h>
#include <Zelq/Utils/SharedPointer.h>

#include <QList>
#include <QQuickItem>

namespace QML {

// Where views report which contacts are on screen while the cloud presence is in use. The
// list goes no further yet: nothing watches presence by it.
class PresenceWatcherContext : public QQuickItem
{
    Q_OBJECT
public:
    explicit PresenceWatcherContext(QQuickItem* parent = nullptr);

    // Keeps the distinct contacts in their first-seen order; other objects are skipped.
    Q_INVOKABLE void updateVisibleContacts(const QList<QObject*>& contactObjs);

    QList<Zelq::Utils::SharedPointer<Zelq::Contacts::IContact>> visibleContacts() const { return m_VisibleContacts; }

private:
    QList<Zelq::Utils::SharedPointer<Zelq::Contacts::IContact>> m_VisibleContacts;
};

} // namespace QML
