#pragma once

#include <Zelq/Setting/SettingKey.h>

#include <QObject>
#include <QPointer>

namespace Zelq {
namespace Databases {
class UserLocalData;
}
namespace Utils {

// A live bool setting: follows every write to its key, whoever made it.
class SettingsValueBool : public QObject
{
    Q_OBJECT
    Q_PROPERTY(bool value READ value WRITE setValue NOTIFY valueChanged)
public:
    SettingsValueBool(int kind, Setting::SettingKey key, bool defaultValue,
                      Databases::UserLocalData* userData = nullptr, QObject* parent = nullptr);
    // The store kind is the key's type.
    SettingsValueBool(Setting::SettingKey key, bool defaultValue,
                      Databases::UserLocalData* userData, QObject* parent = nullptr);

    bool value() const;

public slots:
    void setValue(bool value);

signals:
    void valueChanged(bool value);

private:
    void onSettingsChanged(int type, int key);
    bool readStored() const;

    int m_Kind;
    Setting::SettingKey m_Key;
    bool m_Default;
    QPointer<Databases::UserLocalData> m_UserData;
    bool m_Value;
};

} // namespace Utils
} // namespace Zelq
