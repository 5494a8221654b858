#include "Utils/Settings/settings_item.h"

#include "Utils/Settings/page_content_provider.h"
#include "Utils/language_change_helper.h"

#include <QEvent>
#include <QMetaEnum>

namespace Utils {
namespace Settings {

SettingsItem::SettingsItem(SettingsItemType::Value type, PageContentProvider* provider,
                           SettingsItemTextId::Value textId, QObject* parent)
    : QObject(parent)
    , m_Type(type)
    , m_Provider(provider)
    , m_TextId(textId)
{
    LanguageChangeHelper::Subscribe(this);
}

SettingsItemType::Value SettingsItem::getType() const { return m_Type; }

SettingsItemTextId::Value SettingsItem::getTextId() const { return m_TextId; }

SettingsItemTextId::Value SettingsItem::getErrorTextId() const { return m_ErrorTextId; }

bool SettingsItem::isEnabled() const { return m_Enabled; }

QString SettingsItem::getDescription() const
{
    return m_Provider ? m_Provider->getDescriptionText(this, false) : QString();
}

QString SettingsItem::getErrorText() const { return errorText(false); }

QString SettingsItem::errorText(bool afterLanguageChange) const
{
    if (m_ErrorTextId == SettingsItemTextId::NoError || !m_Provider)
        return QString();
    return m_Provider->getErrorText(this, afterLanguageChange);
}

QString SettingsItem::getValue() const
{
    return m_Provider ? m_Provider->getText(this, false) : QString();
}

int SettingsItem::getCurrentIndex() const { return m_CurrentIndex; }

bool SettingsItem::isOn() const { return m_On; }

QStringList SettingsItem::getValues() const
{
    return m_Provider ? m_Provider->getValues(this, false) : QStringList();
}

QString SettingsItem::getTextIdKey() const
{
    const char* key = QMetaEnum::fromType<SettingsItemTextId::Value>().valueToKey(m_TextId);
    return key ? QString::fromLatin1(key) : QString::number(m_TextId);
}

QString SettingsItem::getExportedValue() const
{
    if (m_Type == SettingsItemType::DropDown) {
        if (m_TextId == SettingsItemTextId::Languages)
            return m_Provider ? m_Provider->getLanguageCode(getValue()) : QString();
        return getValue();
    }
    if (m_Type == SettingsItemType::SwitchWithColumn)
        return m_On ? QStringLiteral("true") : QStringLiteral("false");
    return QString();
}

void SettingsItem::reportExportedValue()
{
    const QString exported = getExportedValue();
    if (!exported.isEmpty())
        emit settingsChanged(getTextIdKey(), exported);
}

void SettingsItem::setEnabled(bool enabled)
{
    if (m_Enabled == enabled)
        return;
    m_Enabled = enabled;
    emit enabledChanged(enabled);
}

void SettingsItem::setValue(const QString& value)
{
    if (value == m_LastValue)
        return;
    if (m_Provider && m_Provider->getText(this, false) != value)
        m_Provider->setText(this, value);
    m_LastValue = value;
    reportExportedValue();
    emit valueChanged(value);
}

void SettingsItem::setCurrentIndex(int index)
{
    if (index == m_CurrentIndex)
        return;
    if (m_Provider)
        m_Provider->setIndex(this, index);
    m_CurrentIndex = index;
    emit currentIndexChanged(index);
}

void SettingsItem::setOn(bool on)
{
    if (on == m_On)
        return;
    m_On = on;
    reportExportedValue();
    emit onChanged(on);
}

void SettingsItem::setErrorTextId(SettingsItemTextId::Value errorTextId)
{
    m_ErrorTextId = errorTextId;
    emit errorTextChanged(getErrorText());
}

bool SettingsItem::event(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange && m_Provider) {
        emit descriptionChanged(m_Provider->getDescriptionText(this, true));
        emit valuesChanged(m_Provider->getValues(this, true));
        emit valueChanged(m_Provider->getText(this, true));
        emit errorTextChanged(errorText(true));
    }
    return QObject::event(event);
}

} // namespace Settings
} // namespace Utils
