#pragma once

#include "Utils/Settings/settings_item.h"

#include <QPointer>

namespace Zelq {
namespace Services {
class CallSettingsObject;
}
} // namespace Zelq

namespace Utils {
namespace Settings {

// One forwarding kind under the Call Forwarding drop-down: on state, number and rings read
// and written straight on the kind's service object. Without the object it shows nothing.
class CallForwardingItem : public SettingsItem
{
    Q_OBJECT
    Q_PROPERTY(QString forwardToPhoneNumber READ getForwardToPhoneNumber WRITE setForwardToPhoneNumber NOTIFY forwardToPhoneNumberChanged)
    Q_PROPERTY(bool useNumberOfRings READ getUseNumberOfRings NOTIFY numberOfRingsChanged)
    Q_PROPERTY(QString numberOfRings READ getNumberOfRings WRITE setNumberOfRings NOTIFY numberOfRingsChanged)
    Q_PROPERTY(int numberOfRingsRangeMax READ getNumberOfRingsRangeMax CONSTANT)
    Q_PROPERTY(int numberOfRingsRangeMin READ getNumberOfRingsRangeMin CONSTANT)
public:
    CallForwardingItem(Zelq::Services::CallSettingsObject* object, PageContentProvider* provider,
                       SettingsItemTextId::Value textId, QObject* parent);

    Zelq::Services::CallSettingsObject* getObject() const;
    bool isActive() const override;
    QString getForwardToPhoneNumber() const;
    bool getUseNumberOfRings() const;
    QString getNumberOfRings() const;
    int getNumberOfRingsRangeMax() const;
    int getNumberOfRingsRangeMin() const;

public slots:
    void setActive(bool active) override;
    void setForwardToPhoneNumber(const QString& number);
    void setNumberOfRings(const QString& rings);
    void onNumberOfRingsChanged(int rings);

signals:
    void forwardToPhoneNumberChanged(const QString& number);
    void numberOfRingsChanged(const QString& rings);

private:
    QPointer<Zelq::Services::CallSettingsObject> m_Object;
};

} // namespace Settings
} // namespace Utils
