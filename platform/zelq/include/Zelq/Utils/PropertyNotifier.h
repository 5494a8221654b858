#pragma once

#include <QByteArray>
#include <QMetaObject>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QVariant>

namespace Zelq {
namespace Utils {

// Watches one property of an object through its notify signal and reports the value.
// Every change emits changed(bool) with getAsBool(); object-pointer types also emit
// changed(QObject*), all other types changed(QString).
class PropertyNotifier : public QObject
{
    Q_OBJECT
public:
    PropertyNotifier(const QObject* watched, const char* property, int metaTypeId,
                     QObject* parent);
    // Chained: watches `property` of whatever object `source` yields; a child of source.
    PropertyNotifier(PropertyNotifier* source, const char* property, int valueType);
    ~PropertyNotifier() override;

    virtual QVariant getAsVariant() const;
    virtual QObject* getAsObject() const;
    virtual QString getAsString() const;
    virtual int getAsInt() const;
    virtual bool getAsBool() const;

    const QObject* provider() const;
    QByteArray propertyName() const;
    int valueType() const;

public slots:
    // Watches the property of another object (null: nothing, values are empty).
    void setProvider(const QObject* watched);
    // Re-evaluates and re-emits whenever `other` changes.
    void connectNotifier(PropertyNotifier* other);

signals:
    void changed(bool value);
    void changed(QObject* value);
    void changed(const QString& value);

private slots:
    void onWatchedChanged();
    void onWatchedDestroyed();
    void onSourceChanged();

private:
    bool isObjectType() const;
    void watch(const QObject* watched);
    void emitChanged();

    QByteArray m_Property;
    int m_Type;
    QPointer<const QObject> m_Watched;
    QPointer<PropertyNotifier> m_Source;
    QMetaObject::Connection m_NotifyConnection;
    QMetaObject::Connection m_DestroyedConnection;
};

} // namespace Utils
} // namespace Zelq
