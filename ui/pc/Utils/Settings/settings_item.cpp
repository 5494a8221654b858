/*
 * Stands between the view and the page's content provider for one preference row. Description,
 * value and choices are asked from the provider at each read, while flags, index, level and child
 * rows are kept here and signalled on change. A new value goes to the provider first, then out
 * through settingsChanged if the row is exported, then through valueChanged. A language change
 * makes event() emit the text signals again. Child rows are plain pointers, kept valid by the
 * destroyed connection made in connectChild().
 */
#include "Utils/Settings/settings_item.h"

#include "Utils/Settings/page_content_provider.h"
#include "Utils/connect_check.h"
#include "Utils/enum_to_string.h"
#include "Utils/language_change_helper.h"

#include <QEvent>
#include <QMetaEnum>

namespace Utils {
namespace Settings {

namespace {
QByteArray traceLabel(SettingsItemType::Value type)
{
    return QStringLiteral("SettingsItem_%1").arg(enumToString(type)).toUtf8();
}
} // namespace

// Members are initialised in declaration order, so m_TraceLabel must stay declared before
// m_TraceScope, which receives its raw pointer; the label then also outlives the scope.
SettingsItem::SettingsItem(SettingsItemType::Value type, PageContentProvider* provider,
                           SettingsItemTextId::Value textId, QObject* parent,
                           const QString& validatorRegExp)
    : QObject(parent)
    , m_Type(type)
    , m_TraceLabel(traceLabel(type))
    , m_TraceScope(m_TraceLabel.constData(), sizeof(SettingsItem), __FILE__, __LINE__, "AppLogger")
    , m_Provider(provider)
    , m_TextId(textId)
    , m_ValidatorRegExp(validatorRegExp, Qt::CaseInsensitive, QRegExp::RegExp)
{
    LanguageChangeHelper::Subscribe(this);
}

SettingsItemType::Value SettingsItem::getType() const { return m_Type; }

SettingsItemTextId::Value SettingsItem::getTextId() const { return m_TextId; }

SettingsItemTextId::Value SettingsItem::getErrorTextId() const { return m_ErrorTextId; }

bool SettingsItem::isEnabled() const { return m_Enabled; }

bool SettingsItem::isReadOnly() const { return m_ReadOnly; }

QString SettingsItem::getDescription() const
{
    return m_Provider ? m_Provider->getDescriptionText(this, false) : QString();
}

QString SettingsItem::getInactiveText() const
{
    return m_Provider ? m_Provider->getInactiveText(this) : QString();
}

QString SettingsItem::getTooltipText() const { return m_TooltipText; }

QString SettingsItem::getErrorText() const { return errorText(false); }

QString SettingsItem::errorText(bool afterLanguageChange) const
{
    // NoError means there is no text to ask for. The flag is false from the getter and true from
    // event().
    if (m_ErrorTextId == SettingsItemTextId::NoError || !m_Provider)
        return QString();
    return m_Provider->getErrorText(this, afterLanguageChange);
}

QString SettingsItem::getValue() const
{
    return m_Provider ? m_Provider->getText(this, false) : QString();
}

int SettingsItem::getCurrentIndex() const { return m_CurrentIndex; }

QString SettingsItem::getEditedText() const { return m_EditedText; }

bool SettingsItem::isOn() const { return m_On; }

bool SettingsItem::isActive() const { return m_Active; }

QStringList SettingsItem::getValues() const
{
    return m_Provider ? m_Provider->getValues(this, false) : QStringList();
}

QList<SettingsItem*> SettingsItem::getChildItems() const { return m_ChildItems; }

int SettingsItem::getChildItemsCount() const { return m_ChildItems.size(); }

int SettingsItem::getLevel() const { return m_Level; }

QRegExp SettingsItem::getValidatorRegExp() const { return m_ValidatorRegExp; }

bool SettingsItem::isWaiting() const { return m_Waiting; }

double SettingsItem::getWidthRatio() const { return m_WidthRatio; }

bool SettingsItem::getUseErrorResetLink() const { return m_UseErrorResetLink; }

bool SettingsItem::getShowColumnContentAlways() const { return m_ShowColumnContentAlways; }

bool SettingsItem::getShowColumnOnToggle() const { return m_ShowColumnOnToggle; }

QString SettingsItem::getLanguageCode() const
{
    return m_Provider ? m_Provider->getLanguageCode(getValue()) : QString();
}

QString SettingsItem::getTextIdKey() const
{
    const char* key = QMetaEnum::fromType<SettingsItemTextId::Value>().valueToKey(m_TextId);
    // An id without a key name falls back to its decimal number, so the key sent with
    // settingsChanged is never empty; 184 gives "NoError".
    return key ? QString::fromLatin1(key) : QString::number(m_TextId);
}

QString SettingsItem::getExportedValue() const
{
    if (m_Type == SettingsItemType::DropDown)
        return m_TextId == SettingsItemTextId::Languages ? getLanguageCode() : getValue();
    if (m_Type == SettingsItemType::SwitchWithColumn)
        return m_On ? QStringLiteral("true") : QStringLiteral("false");
    return QString();
}

// An empty export means there is nothing to report, be it a row kind that is not exported or a
// drop-down whose provider gives no text. A drop-down's text is read back through the provider, so
// setValue() must have written it before this runs.
void SettingsItem::reportExportedValue()
{
    const QString exported = getExportedValue();
    if (!exported.isEmpty())
        emit settingsChanged(getTextIdKey(), exported);
}

bool SettingsItem::isSoundRow() const
{
    return m_TextId == SettingsItemTextId::RingSignals || m_TextId == SettingsItemTextId::ChooseSound;
}

void SettingsItem::setTooltipText(const QString& text)
{
    m_TooltipText = text;
    emit tooltipTextChanged(text);
}

void SettingsItem::setShowColumnContentAlways(bool show)
{
    if (m_ShowColumnContentAlways == show)
        return;
    m_ShowColumnContentAlways = show;
    emit showColumnContentAlwaysChanged();
}

void SettingsItem::setShowColumnOnToggle(bool show)
{
    if (m_ShowColumnOnToggle == show)
        return;
    m_ShowColumnOnToggle = show;
    emit setShowColumnOnSwitchToggleChanged();
}

void SettingsItem::setEnabled(bool enabled)
{
    if (m_Enabled == enabled)
        return;
    m_Enabled = enabled;
    emit enabledChanged(enabled);
}

void SettingsItem::setDisabled(bool disabled) { setEnabled(!disabled); }

void SettingsItem::setReadOnly(bool readOnly)
{
    if (m_ReadOnly == readOnly)
        return;
    m_ReadOnly = readOnly;
    emit readOnlyChanged(readOnly);
}

void SettingsItem::setValue(const QString& value)
{
    // A sound row plays or picks its file on every request, also the same one again.
    if (m_Provider && isSoundRow()) {
        // This path leaves m_LastValue alone and emits nothing itself.
        m_Provider->setText(this, value);
        return;
    }
    if (value == m_LastValue)
        return;
    // The provider is written only if it holds another text. If it already has "A" and the view
    // sends "A" for the first time, setText is skipped but valueChanged is still emitted; a second
    // "A" then equals m_LastValue and stops above.
    if (m_Provider && m_Provider->getText(this, false) != value)
        m_Provider->setText(this, value);
    m_LastValue = value;
    reportExportedValue();
    emit valueChanged(value);
}

void SettingsItem::setCurrentIndex(int index)
{
    // The index starts at -1, so choosing entry 0 counts as a change. The provider is told before
    // the index is stored and would still read the old one from getCurrentIndex().
    if (index == m_CurrentIndex || isSoundRow())
        return;
    if (m_Provider)
        m_Provider->setIndex(this, index);
    m_CurrentIndex = index;
    emit currentIndexChanged(index);
}

void SettingsItem::setEditedText(const QString& text)
{
    if (m_EditedText == text)
        return;
    m_EditedText = text;
    emit editedTextChanged();
}

// Unlike setValue(), this does not call the provider; the new state leaves through settingsChanged
// for a SwitchWithColumn row, and through onChanged. m_On is stored first because the exported
// text is read from it.
void SettingsItem::setOn(bool on)
{
    if (on == m_On)
        return;
    m_On = on;
    reportExportedValue();
    emit onChanged(on);
    if (m_ShowColumnOnToggle)
        setShowColumnContentAlways(true);
}

void SettingsItem::setActive(bool active)
{
    if (m_Active == active)
        return;
    m_Active = active;
    emit activeChanged(active);
}

void SettingsItem::setLevel(int level)
{
    if (m_Level == level)
        return;
    m_Level = level;
    emit levelChanged(level);
}

void SettingsItem::setErrorTextId(SettingsItemTextId::Value errorTextId)
{
    // No check for an unchanged id: the text behind it comes from the provider and can differ
    // between calls.
    m_ErrorTextId = errorTextId;
    emit errorTextChanged(getErrorText());
}

void SettingsItem::setValidatorRegExp(const QRegExp& regExp)
{
    if (m_ValidatorRegExp == regExp)
        return;
    m_ValidatorRegExp = regExp;
    emit validatorRegExpChanged(regExp);
}

void SettingsItem::setWaiting(bool waiting)
{
    if (m_Waiting == waiting)
        return;
    m_Waiting = waiting;
    emit waitingChanged(waiting);
}

void SettingsItem::setWidthRatio(double ratio)
{
    // Relative comparison, so a difference by rounding alone is no change; if one side is 0.0,
    // only an exact zero on the other counts as equal.
    if (qFuzzyCompare(m_WidthRatio, ratio))
        return;
    m_WidthRatio = ratio;
    emit widthRatioChanged(ratio);
}

void SettingsItem::setUseErrorResetLink(bool use)
{
    if (m_UseErrorResetLink == use)
        return;
    m_UseErrorResetLink = use;
    emit useErrorResetLinkChanged(use);
}

void SettingsItem::activate()
{
    // sender() is null on a direct call, and then nothing is dropped. Otherwise every connection
    // from that object to this row goes, not just the one that led here, so an object that needs
    // other connections to the row should not be the one to trigger this slot.
    if (QObject* requester = sender())
        disconnect(requester, nullptr, this, nullptr);
    emit activated();
}

void SettingsItem::connectChild(SettingsItem* item)
{
    // One connection per child, however often it is listed.
    disconnect(item, &SettingsItem::destroyed, this, &SettingsItem::childItemDestroyed);
    CHECKED_CONNECT(item, &SettingsItem::destroyed, this, &SettingsItem::childItemDestroyed);
}

void SettingsItem::addChildItem(SettingsItem* item)
{
    GUARD_RETURN(item);
    m_ChildItems.append(item);
    connectChild(item);
    emit childItemsChanged();
}

void SettingsItem::addChildItemAt(SettingsItem* item, int index)
{
    GUARD_RETURN(item);
    // Removing first moves a listed row instead of listing it twice, and the bound then uses the
    // shortened list: with A, B, C, putting A at index 5 is clamped to 2 and gives B, C, A.
    m_ChildItems.removeOne(item);
    m_ChildItems.insert(qBound(0, index, m_ChildItems.size()), item);
    connectChild(item);
    emit childItemsChanged();
}

void SettingsItem::childItemDestroyed(QObject* item)
{
    // Compared by address only: the child is already being destroyed. Every entry of it
    // goes, so that none is left dangling.
    const void* gone = item;
    bool removed = false;
    // Backwards, so that removing an entry does not shift those still to be compared.
    for (int i = m_ChildItems.size() - 1; i >= 0; --i) {
        if (static_cast<const void*>(m_ChildItems.at(i)) == gone) {
            m_ChildItems.removeAt(i);
            removed = true;
        }
    }
    if (removed)
        emit childItemsChanged();
}

void SettingsItem::removeAllChildItems()
{
    // Each delete raises destroyed, and childItemDestroyed() takes the entries out, so the loop
    // removes none itself. One delete may take several: with A, B, A, index 2 deletes A and leaves
    // B, index 1 is past the end and skipped, index 0 deletes B.
    for (int i = m_ChildItems.size() - 1; i >= 0; --i) {
        if (i < m_ChildItems.size())
            delete m_ChildItems.at(i);
    }
    if (!m_ChildItems.isEmpty()) {
        KWO_LOG(4) << "m_ChildItems.isEmpty()" << " failed";
        m_ChildItems.clear();
        emit childItemsChanged();
    }
}

bool SettingsItem::event(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange) {
        // The texts change without any change of state, so the signals go out unconditionally.
        // valueChanged is emitted directly and not through setValue(), so nothing is written to
        // the provider or exported.
        const bool hasProvider = !m_Provider.isNull();
        emit descriptionChanged(hasProvider ? m_Provider->getDescriptionText(this, true) : QString());
        emit inactiveTextChanged(hasProvider ? m_Provider->getInactiveText(this) : QString());
        emit valuesChanged(hasProvider ? m_Provider->getValues(this, true) : QStringList());
        emit valueChanged(hasProvider ? m_Provider->getText(this, true) : QString());
        emit errorTextChanged(errorText(true));
        emit tooltipTextChanged(m_TooltipText);
    }
    return QObject::event(event);
}

QQmlListProperty<SettingsItem> SettingsItem::getChildItemsProperty()
{
    // Only the count and at functions are supplied, so QML can read the list but not append to it
    // or clear it.
    return QQmlListProperty<SettingsItem>(this, nullptr, &SettingsItem::childCount,
                                          &SettingsItem::childAt);
}

int SettingsItem::childCount(QQmlListProperty<SettingsItem>* list)
{
    return static_cast<SettingsItem*>(list->object)->m_ChildItems.size();
}

SettingsItem* SettingsItem::childAt(QQmlListProperty<SettingsItem>* list, int index)
{
    // The cast holds because getChildItemsProperty() passes the row itself as the list's object.
    const auto& items = static_cast<SettingsItem*>(list->object)->m_ChildItems;
    return index >= 0 && index < items.size() ? items.at(index) : nullptr;
}

} // namespace Settings
} // namespace Utils
