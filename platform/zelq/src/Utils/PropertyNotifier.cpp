/*
 * Watches one named property of an object and reports its changes through typed signals. Every
 * change ends in emitChanged, whether it comes from the property's notify signal, a new provider,
 * another notifier or the object's destruction. Notifiers can be chained: one built on a source
 * watches the object that the source's property currently holds and moves along when that changes.
 * Values are read from the object on each call and not cached.
 */
#include "Zelq/Utils/PropertyNotifier.h"

#include <Kwo/Core/Logging/Logger.h>

#include <QMetaMethod>
#include <QMetaProperty>
#include <QMetaType>

namespace Zelq {
namespace Utils {

PropertyNotifier::PropertyNotifier(const QObject* watched, const char* property, int metaTypeId,
                                   QObject* parent)
    : QObject(parent), m_Property(property), m_Type(metaTypeId)
{
    watch(watched);
}

// The source becomes the parent and deletes this notifier with itself.
PropertyNotifier::PropertyNotifier(PropertyNotifier* source, const char* property, int valueType)
    : QObject(source), m_Property(property), m_Type(valueType), m_Source(source)
{
    if (!source) {
        KWO_LOG(4) << "source failed. Returning from failed assertion";
        return;
    }
    // changed(bool) comes with every change of the source, whatever its type.
    if (!connect(source, QOverload<bool>::of(&PropertyNotifier::changed), this,
                 &PropertyNotifier::onSourceChanged))
        KWO_LOG(4) << "QObject::connect(source, changed(bool), this, onSourceChanged) failed";
    // Takes up the source's present object without emitting, as nobody can be connected yet.
    watch(source->getAsObject());
}

PropertyNotifier::~PropertyNotifier() = default;

QVariant PropertyNotifier::getAsVariant() const
{
    // Without an object the result is an empty value of the declared type, so getAsInt gives 0 and
    // getAsString an empty text.
    if (!m_Watched)
        return QMetaType::isRegistered(m_Type) ? QVariant(m_Type, nullptr) : QVariant();
    QVariant value = m_Watched->property(m_Property.constData());
    // Converts only between built-in types. Objects and user types are passed on as the property
    // returned them.
    if (!isObjectType() && m_Type != QMetaType::QVariant && m_Type < QMetaType::User
        && value.isValid() && value.userType() != m_Type && value.canConvert(m_Type))
        value.convert(m_Type);
    return value;
}

QObject* PropertyNotifier::getAsObject() const
{
    return qvariant_cast<QObject*>(getAsVariant());
}

QString PropertyNotifier::getAsString() const
{
    return getAsVariant().toString();
}

int PropertyNotifier::getAsInt() const
{
    return getAsVariant().toInt();
}

bool PropertyNotifier::getAsBool() const
{
    // Objects count while present, texts while not empty, everything else as QVariant says.
    if (isObjectType())
        return getAsObject() != nullptr;
    const QVariant value = getAsVariant();
    if (m_Type == QMetaType::QString || value.userType() == QMetaType::QString)
        return !value.toString().isEmpty();
    return value.toBool();
}

const QObject* PropertyNotifier::provider() const
{
    return m_Watched.data();
}

QByteArray PropertyNotifier::propertyName() const
{
    return m_Property;
}

int PropertyNotifier::valueType() const
{
    return m_Type;
}

void PropertyNotifier::setProvider(const QObject* watched)
{
    // The source signals each of its changes, but this notifier emits only if the object is really
    // another one.
    if (watched == m_Watched.data())
        return;
    watch(watched);
    emitChanged();
}

// A change of the other notifier is announced here as well, while the value still comes from this
// notifier's own object. This suits values that depend on both.
void PropertyNotifier::connectNotifier(PropertyNotifier* other)
{
    if (!other || other == this) {
        KWO_LOG(4) << "other && other != this failed. Returning from failed assertion";
        return;
    }
    if (!connect(other, QOverload<bool>::of(&PropertyNotifier::changed), this,
                 &PropertyNotifier::onWatchedChanged))
        KWO_LOG(4) << "QObject::connect(other, changed(bool), this, onWatchedChanged) failed";
}

void PropertyNotifier::onWatchedChanged()
{
    emitChanged();
}

void PropertyNotifier::onWatchedDestroyed()
{
    // The guarded pointer is already null here; what is left to say is "no value".
    disconnect(m_NotifyConnection);
    disconnect(m_DestroyedConnection);
    m_Watched = nullptr;
    emitChanged();
}

void PropertyNotifier::onSourceChanged()
{
    setProvider(m_Source ? m_Source->getAsObject() : nullptr);
}

// Covers QObject* itself and registered pointers to classes derived from it.
bool PropertyNotifier::isObjectType() const
{
    return m_Type == QMetaType::QObjectStar
        || (QMetaType::typeFlags(m_Type) & QMetaType::PointerToQObject);
}

void PropertyNotifier::watch(const QObject* watched)
{
    // The old connections go first; otherwise the previous object would keep triggering changes
    // here.
    disconnect(m_NotifyConnection);
    disconnect(m_DestroyedConnection);
    m_Watched = watched;
    if (!watched)
        return;

    // Connected before the property is looked up, so the end of the object is reported even if its
    // changes cannot be watched.
    m_DestroyedConnection =
        connect(watched, &QObject::destroyed, this, &PropertyNotifier::onWatchedDestroyed);

    const QMetaObject* meta = watched->metaObject();
    const int index = meta->indexOfProperty(m_Property.constData());
    if (index < 0) {
        KWO_LOG(3) << "Property " << m_Property << " not found on " << watched
                   << ", its changes are not watched";
        return;
    }
    const QMetaProperty property = meta->property(index);
    if (!property.hasNotifySignal()) {
        KWO_LOG(1) << "Property " << m_Property << " of " << watched
                   << " has no notify signal, its changes are not watched";
        return;
    }
    // The notify signal is known only at run time, which calls for the connect overload taking
    // QMetaMethod on both sides. onWatchedChanged takes no arguments and so fits any notify
    // signal; it must stay a slot under this name to be found.
    const QMetaMethod slot = staticMetaObject.method(
        staticMetaObject.indexOfSlot("onWatchedChanged()"));
    m_NotifyConnection = connect(watched, property.notifySignal(), this, slot);
    if (!m_NotifyConnection)
        KWO_LOG(4) << "QObject::connect(watched, notifySignal, this, onWatchedChanged) failed";
}

// Sends two signals for each change: the object or text first, then the bool. Chained notifiers
// listen to the bool alone and so react once.
void PropertyNotifier::emitChanged()
{
    if (isObjectType())
        emit changed(getAsObject());
    else
        emit changed(getAsString());
    emit changed(getAsBool());
}

} // namespace Utils
} // namespace Zelq
