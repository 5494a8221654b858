/*
 * Declares a QObject that publishes one text setting as a Qt property, so a binding can read it,
 * write it and be told of changes through valueChanged.
 */
#pragma once

#include <Zelq/Setting/SettingKey.h>

#include <QObject>
#include <QPointer>
#include <QString>

namespace Zelq {
namespace Databases {
class UserLocalData;
}
namespace Utils {

// A live text setting: follows every write to its key, whoever made it.
class SettingsValueString : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QString value READ value WRITE setValue NOTIFY valueChanged)
public:
    SettingsValueString(int kind, Setting::SettingKey key, const QString& defaultValue,
                        Databases::UserLocalData* userData = nullptr, QObject* parent = nullptr);

    QString value() const;

public slots:
    void setValue(const QString& value);

signals:
    void valueChanged(const QString& value);

private:
    void onSettingsChanged(int type, int key);
    QString readStored() const;

    int m_Kind;
    Setting::SettingKey m_Key;
    QString m_Default;
    // Reads as null once the user data is destroyed, and is null from the start when the
    // constructor's default is used.
    QPointer<Databases::UserLocalData> m_UserData;
    QString m_Value;
};

} // namespace Utils
} // namespace Zelq
