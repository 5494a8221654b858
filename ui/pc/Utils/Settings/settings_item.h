#pragma once

#include "Utils/Settings/settings_item_text_id.h"
#include "Utils/Settings/settings_item_type.h"

#include <QObject>
#include <QPointer>
#include <QStringList>

namespace Utils {
namespace Settings {

class PageContentProvider;

// One row of the preferences. It never holds the setting: texts, values and changes go
// through the page's content provider.
class SettingsItem : public QObject
{
    Q_OBJECT
    Q_PROPERTY(Utils::Settings::SettingsItemType::Value type READ getType CONSTANT)
    Q_PROPERTY(Utils::Settings::SettingsItemTextId::Value textId READ getTextId CONSTANT)
    Q_PROPERTY(bool enabled READ isEnabled NOTIFY enabledChanged)
    Q_PROPERTY(QString description READ getDescription NOTIFY descriptionChanged)
    Q_PROPERTY(QString errorText READ getErrorText NOTIFY errorTextChanged)
    Q_PROPERTY(QString value READ getValue WRITE setValue NOTIFY valueChanged)
    Q_PROPERTY(int currentIndex READ getCurrentIndex WRITE setCurrentIndex NOTIFY currentIndexChanged)
    Q_PROPERTY(bool on READ isOn WRITE setOn NOTIFY onChanged)
    Q_PROPERTY(QStringList values READ getValues NOTIFY valuesChanged)
public:
    SettingsItem(SettingsItemType::Value type, PageContentProvider* provider,
                 SettingsItemTextId::Value textId, QObject* parent = nullptr);

    SettingsItemType::Value getType() const;
    SettingsItemTextId::Value getTextId() const;
    SettingsItemTextId::Value getErrorTextId() const;
    bool isEnabled() const;
    QString getDescription() const;
    QString getErrorText() const;
    QString getValue() const;
    int getCurrentIndex() const;
    bool isOn() const;
    QStringList getValues() const;
    // The value handed to the core when the row is exported; empty for rows that are not.
    QString getExportedValue() const;
    // The key name of the text id, e.g. "Languages".
    QString getTextIdKey() const;

public slots:
    void setEnabled(bool enabled);
    void setValue(const QString& value);
    void setCurrentIndex(int index);
    void setOn(bool on);
    void setErrorTextId(Utils::Settings::SettingsItemTextId::Value errorTextId);

signals:
    // Raised by the view when the row's button or link is pressed.
    void clicked();
    void enabledChanged(bool enabled);
    void descriptionChanged(const QString& description);
    void errorTextChanged(const QString& errorText);
    void valueChanged(const QString& value);
    void currentIndexChanged(int index);
    void onChanged(bool on);
    void valuesChanged(const QStringList& values);
    void settingsChanged(const QString& key, const QString& value);

protected:
    bool event(QEvent* event) override;

private:
    QString errorText(bool afterLanguageChange) const;
    void reportExportedValue();

    const SettingsItemType::Value m_Type;
    QPointer<PageContentProvider> m_Provider;
    const SettingsItemTextId::Value m_TextId;
    SettingsItemTextId::Value m_ErrorTextId = SettingsItemTextId::NoError;
    bool m_Enabled = true;
    bool m_On = false;
    int m_CurrentIndex = -1;
    QString m_LastValue;
};

} // namespace Settings
} // namespace Utils
