#pragma once

#include <QByteArray>
#include <QObject>
#include <QPointer>
#include <QVariant>

namespace Zelq {
namespace Utils {

class PropertyNotifier;

// Writes one property of a target object: the notifier's value at once and on every
// change, or, without a notifier, the fixed value each time setProperty() is called.
// A child of the target, so it lives as long as the target.
class PropertySetter : public QObject
{
    Q_OBJECT
public:
    PropertySetter(PropertyNotifier* notifier, QObject* target, const char* property,
                   bool fixedValue = false);
    ~PropertySetter() override;

    // Replaces the notifier and writes its current value (null: back to the fixed value).
    void setNotifier(PropertyNotifier* notifier);
    PropertyNotifier* notifier() const;

    using QObject::setProperty;

public slots:
    // Writes the notifier's current value, or the fixed value when there is no notifier.
    void setProperty();

private:
    void write(const QVariant& value);

    QPointer<PropertyNotifier> m_Notifier;
    QPointer<QObject> m_Target;
    QByteArray m_Property;
    bool m_FixedValue;
    QMetaObject::Connection m_Connection;
};

} // namespace Utils
} // namespace Zelq
