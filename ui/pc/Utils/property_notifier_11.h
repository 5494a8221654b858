#pragma once

#include "Utils/functor.h"

#include <Zelq/Utils/PropertyNotifier.h>

#include <QMetaType>
#include <functional>

namespace Utils {

// A core property notifier whose object and boolean readings can be replaced by callables,
// e.g. to enable a menu item from a condition on the watched property.
class PropertyNotifier11 : public Zelq::Utils::PropertyNotifier
{
    Q_OBJECT
public:
    PropertyNotifier11(Zelq::Utils::PropertyNotifier* source, const char* property,
                       QMetaType::Type type);
    PropertyNotifier11(const QObject* object, const char* property, QMetaType::Type type,
                       QObject* parent);
    ~PropertyNotifier11() override;

    void setGetAsObject(std::function<QObject*()> reader);
    void setGetAsBool(std::function<bool()> reader);

    QObject* getAsObject() const override;
    bool getAsBool() const override;

private:
    std::function<QObject*()> m_GetAsObject;
    std::function<bool()> m_GetAsBool;
};

} // namespace Utils
