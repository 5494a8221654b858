/*
 * Passes an event to each live subscriber by a direct event() call, then emits languageChanged().
 * One shared instance, created on demand, holds the subscribers as raw pointers and relies on
 * their destroyed signal to remove them.
 */
#include "Utils/language_change_helper.h"

#include "Utils/pocket_widget.h"

#include <QEvent>

namespace Utils {

QPointer<LanguageChangeHelper> LanguageChangeHelper::s_Instance;

LanguageChangeHelper::LanguageChangeHelper()
    : QObject(nullptr)
    , m_PocketWidget(new PocketWidget(this))
{
}

LanguageChangeHelper::~LanguageChangeHelper()
{
    delete m_PocketWidget;
}

LanguageChangeHelper* LanguageChangeHelper::Instance()
{
    if (!s_Instance)
        s_Instance = new LanguageChangeHelper;
    return s_Instance;
}

void LanguageChangeHelper::Destroy()
{
    // The QPointer turns null with the deletion, so a later Instance() creates a new helper with
    // no subscribers.
    delete s_Instance.data();
}

void LanguageChangeHelper::Subscribe(QObject* subscriber)
{
    GUARD_RETURN(subscriber);
    LanguageChangeHelper* instance = Instance();
    // A second entry would deliver each event twice to the same object.
    if (instance->m_Subscribers.contains(subscriber))
        return;
    instance->m_Subscribers.append(subscriber);
    CHECKED_CONNECT(subscriber, &QObject::destroyed, instance,
                    &LanguageChangeHelper::onObjectDestroyed);
}

void LanguageChangeHelper::onObjectDestroyed(QObject* obj)
{
    m_Subscribers.removeAll(obj);
}

void LanguageChangeHelper::broadcast(QEvent* event)
{
    // A subscriber may delete another one while handling the event: hold guards, not a
    // plain copy, so a destroyed subscriber is skipped instead of called.
    QList<QPointer<QObject>> subscribers;
    subscribers.reserve(m_Subscribers.size());
    for (QObject* subscriber : qAsConst(m_Subscribers))
        subscribers.append(subscriber);

    // A handler may also destroy this helper; the loop uses only local data, and the guard
    // prevents emitting from a deleted object.
    QPointer<LanguageChangeHelper> self(this);
    for (const QPointer<QObject>& subscriber : qAsConst(subscribers)) {
        if (subscriber)
            subscriber->event(event);
    }
    if (self)
        emit languageChanged();
}

} // namespace Utils
