#pragma once

#include <Zelq/Contacts/IContact.h>
#include <Zelq/Utils/SharedPointer.h>

#include <QList>
#include <QPointer>
#include <QQuickItem>

namespace QML {

// Where views report which contacts are on screen while the cloud presence is in use; the
// session's presence controller follows each of them.
class PresenceWatcherContext : public QQuickItem
{
    Q_OBJECT
public:
    explicit PresenceWatcherContext(QQuickItem* parent = nullptr);

    // Keeps the distinct contacts in their first-seen order; other objects are skipped.
    Q_INVOKABLE void updateVisibleContacts(const QList<QObject*>& contactObjs);

    QList<Zelq::Utils::SharedPointer<Zelq::Contacts::IContact>> visibleContacts() const { return m_VisibleContacts; }

private:
    void followNewContacts(const QList<Zelq::Contacts::IContact*>& contacts);

    QList<Zelq::Utils::SharedPointer<Zelq::Contacts::IContact>> m_VisibleContacts;
    QList<QPointer<Zelq::Contacts::IContact>> m_Followed;
};

} // namespace QML
