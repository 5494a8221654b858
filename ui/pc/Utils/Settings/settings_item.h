#pragma once

#include "Utils/Settings/settings_item_text_id.h"
#include "Utils/Settings/settings_item_type.h"

#include <Kwo/Core/Logging/TraceScope.h>

#include <QList>
#include <QObject>
#include <QPointer>
#include <QQmlListProperty>
#include <QRegExp>
#include <QStringList>
#include <QUrl>

namespace Utils {
namespace Settings {

class PageContentProvider;

// One row of the preferences. It never holds the setting: texts, values and changes go
// through the page's content provider.
class SettingsItem : public QObject
{
    Q_OBJECT
    Q_PROPERTY(Utils::Settings::SettingsItemType::Value type READ getType CONSTANT)
    Q_PROPERTY(bool enabled READ isEnabled NOTIFY enabledChanged)
    Q_PROPERTY(bool readOnly READ isReadOnly NOTIFY readOnlyChanged)
    Q_PROPERTY(QString description READ getDescription NOTIFY descriptionChanged)
    Q_PROPERTY(QString inactiveText READ getInactiveText NOTIFY inactiveTextChanged)
    Q_PROPERTY(QString tooltipText READ getTooltipText NOTIFY tooltipTextChanged)
    Q_PROPERTY(QString errorText READ getErrorText NOTIFY errorTextChanged)
    Q_PROPERTY(QString value READ getValue WRITE setValue NOTIFY valueChanged)
    Q_PROPERTY(int currentIndex READ getCurrentIndex WRITE setCurrentIndex NOTIFY currentIndexChanged)
    Q_PROPERTY(QString editedText READ getEditedText WRITE setEditedText NOTIFY editedTextChanged)
    Q_PROPERTY(bool on READ isOn WRITE setOn NOTIFY onChanged)
    Q_PROPERTY(bool active READ isActive WRITE setActive NOTIFY activeChanged)
    Q_PROPERTY(QStringList values READ getValues NOTIFY valuesChanged)
    Q_PROPERTY(QQmlListProperty<Utils::Settings::SettingsItem> childItems READ getChildItemsProperty NOTIFY childItemsChanged)
    Q_PROPERTY(int level READ getLevel NOTIFY levelChanged)
    Q_PROPERTY(QRegExp validatorRegExp READ getValidatorRegExp NOTIFY validatorRegExpChanged)
    Q_PROPERTY(bool waiting READ isWaiting NOTIFY waitingChanged)
    Q_PROPERTY(double widthRatio READ getWidthRatio NOTIFY widthRatioChanged)
    Q_PROPERTY(bool useErrorResetLink READ getUseErrorResetLink NOTIFY useErrorResetLinkChanged)
    Q_PROPERTY(Utils::Settings::SettingsItemTextId::Value textId READ getTextId CONSTANT)
    Q_PROPERTY(bool showColumnContentAlways READ getShowColumnContentAlways WRITE setShowColumnContentAlways NOTIFY showColumnContentAlwaysChanged)
    Q_PROPERTY(bool showColumnOnToggle READ getShowColumnOnToggle WRITE setShowColumnOnToggle NOTIFY setShowColumnOnSwitchToggleChanged)
public:
    // validatorRegExp: what a text row accepts, case-insensitive (".*" for anything).
    SettingsItem(SettingsItemType::Value type, PageContentProvider* provider,
                 SettingsItemTextId::Value textId, QObject* parent = nullptr,
                 const QString& validatorRegExp = QStringLiteral(".*"));

    SettingsItemType::Value getType() const;
    SettingsItemTextId::Value getTextId() const;
    SettingsItemTextId::Value getErrorTextId() const;
    bool isEnabled() const;
    bool isReadOnly() const;
    QString getDescription() const;
    QString getInactiveText() const;
    QString getTooltipText() const;
    QString getErrorText() const;
    QString getValue() const;
    int getCurrentIndex() const;
    QString getEditedText() const;
    bool isOn() const;
    virtual bool isActive() const;
    QStringList getValues() const;
    QList<SettingsItem*> getChildItems() const;
    int getChildItemsCount() const;
    int getLevel() const;
    QRegExp getValidatorRegExp() const;
    bool isWaiting() const;
    double getWidthRatio() const;
    bool getUseErrorResetLink() const;
    bool getShowColumnContentAlways() const;
    bool getShowColumnOnToggle() const;
    // The provider's code for the current value of the language row; empty without provider.
    QString getLanguageCode() const;
    // The value handed to the core when the row is exported; empty for rows that are not.
    QString getExportedValue() const;
    // The key name of the text id, e.g. "Languages".
    QString getTextIdKey() const;

    void setTooltipText(const QString& text);
    void setShowColumnContentAlways(bool show);
    void setShowColumnOnToggle(bool show);

    // Child rows in display order; a child leaves the list when it is destroyed.
    void addChildItem(SettingsItem* item);
    void addChildItemAt(SettingsItem* item, int index);
    void removeAllChildItems();

public slots:
    void setEnabled(bool enabled);
    void setDisabled(bool disabled);
    void setReadOnly(bool readOnly);
    void setValue(const QString& value);
    void setCurrentIndex(int index);
    void setEditedText(const QString& text);
    void setOn(bool on);
    virtual void setActive(bool active);
    void setLevel(int level);
    void setErrorTextId(Utils::Settings::SettingsItemTextId::Value errorTextId);
    void setValidatorRegExp(const QRegExp& regExp);
    void setWaiting(bool waiting);
    void setWidthRatio(double ratio);
    void setUseErrorResetLink(bool use);
    // Brings the row into view once per request: the requesting connection is dropped.
    void activate();
    void childItemDestroyed(QObject* item);

signals:
    // Raised by the view when the row's button or link is pressed.
    void clicked();
    void errorResetLinkClicked();
    void enabledChanged(bool enabled);
    void readOnlyChanged(bool isReadOnly);
    void descriptionChanged(const QString& description);
    void inactiveTextChanged(const QString& inactiveText);
    void tooltipTextChanged(const QString& helpText);
    void errorTextChanged(const QString& errorText);
    void valueChanged(const QString& value);
    void currentIndexChanged(int index);
    void editedTextChanged();
    void onChanged(bool on);
    void activeChanged(bool active);
    void valuesChanged(const QStringList& values);
    void childItemsChanged();
    void levelChanged(int level);
    void validatorRegExpChanged(const QRegExp& validatorRegExp);
    void waitingChanged(bool waiting);
    void widthRatioChanged(double widthRatio);
    void useErrorResetLinkChanged(bool useErrorResetLink);
    // Raised by a provider to make the row's combo box open a file dialog.
    void openFileDialog(const QString& title, const QString& path, const QStringList& nameFilters);
    void fileSelected(const QUrl& fileUrl);
    void settingsChanged(const QString& key, const QString& value);
    void showColumnContentAlwaysChanged();
    void setShowColumnOnSwitchToggleChanged();
    void activated();

protected:
    bool event(QEvent* event) override;

private:
    QString errorText(bool afterLanguageChange) const;
    void reportExportedValue();
    void connectChild(SettingsItem* item);
    // Rows driven by the file name alone, never by an index.
    bool isSoundRow() const;
    QQmlListProperty<SettingsItem> getChildItemsProperty();
    static int childCount(QQmlListProperty<SettingsItem>* list);
    static SettingsItem* childAt(QQmlListProperty<SettingsItem>* list, int index);

    const SettingsItemType::Value m_Type;
    // The trace keeps a pointer to its label.
    const QByteArray m_TraceLabel;
    Kwo::Core::Logging::CTraceClassScope m_TraceScope;
    QPointer<PageContentProvider> m_Provider;
    const SettingsItemTextId::Value m_TextId;
    SettingsItemTextId::Value m_ErrorTextId = SettingsItemTextId::NoError;
    bool m_Enabled = true;
    bool m_ReadOnly = false;
    bool m_On = false;
    bool m_Active = false;
    int m_Level = 0;
    QRegExp m_ValidatorRegExp;
    bool m_Waiting = false;
    double m_WidthRatio = 1.0;
    bool m_UseErrorResetLink = false;
    QString m_EditedText;
    QList<SettingsItem*> m_ChildItems;
    QString m_LastValue;
    QString m_TooltipText;
    int m_CurrentIndex = -1;
    bool m_ShowColumnContentAlways = false;
    bool m_ShowColumnOnToggle = false;
};

} // namespace Settings
} // namespace Utils
