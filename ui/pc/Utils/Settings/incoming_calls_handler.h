#pragma once

#include "Utils/Settings/page_content_provider.h"
#include "Utils/Settings/settings_item_text_id.h"

#include <Zelq/Services/CallSettingsObject.h>

#include <QPointer>

namespace Dialogs {
class MessageWindow;
}
namespace Zelq {
namespace Services {
class CallSettingsHandler;
}
namespace Sessions {
class SessionManagerBase;
}
} // namespace Zelq

namespace Utils {
class SessionStateWatcherEnabler;

namespace Settings {

class SettingsItem;

// The Incoming Calls page: one row per call service the server holds for the user, bound
// both ways to its service object, plus the local web pop URL.
class IncomingCallsHandler : public PageContentProvider
{
    Q_OBJECT
public:
    explicit IncomingCallsHandler(QObject* parent);
    ~IncomingCallsHandler() override;

    void setActive(bool active) override;
    void populateSection(SettingsSection* section, const SettingsConfig& config,
                         QObject* parent) override;
    QString getDescriptionText(const SettingsItem* item, bool afterLanguageChange) const override;
    QString getInactiveText(const SettingsItem* item) const override;
    QString getErrorText(const SettingsItem* item, bool afterLanguageChange) const override;
    QString getText(const SettingsItem* item, bool afterLanguageChange) const override;
    bool setText(const SettingsItem* item, const QString& text) override;
    QStringList getValues(const SettingsItem* item, bool afterLanguageChange) const override;

public slots:
    void callSettingsServicesReady();
    void callForwardingSwitchChanged(bool on);
    void callForwardingActiveChanged();
    void callForwardingErrorResetClicked();
    void callForwardingSwitchChildItemsChanged();
    void webpopURLChanged(const QString& url);

private:
    using Type = Zelq::Services::CallSettingsObject::Type;

    void initSection(SettingsSection* section, const SettingsConfig& config);
    void createSection(SettingsSection* section, QObject* parent);
    void addSwitch(Type type, SettingsItemTextId::Value textId, SettingsItemTextId::Value errorTextId,
                   SettingsSection* section, QObject* parent);
    void connectCallSettingsSignals(SettingsItem* item, Zelq::Services::CallSettingsObject* object,
                                    SettingsItemTextId::Value textId, SettingsItemTextId::Value errorTextId);
    // Binds a service row to the sub-session watcher and gives it the current state.
    void bindToSession(SettingsItem* item);
    Zelq::Services::CallSettingsObject* getCallSettingsObjectForTextId(SettingsItemTextId::Value textId) const;
    void showWarningDialog(const QString& descriptionText, const QString& errorText);
    bool configFlag(int key) const;

    void populateCallWaitingSettings(SettingsSection* section, QObject* parent);
    void populateRemoteOfficeSettings(SettingsSection* section, QObject* parent);
    void populateCallForwardingSettings(SettingsSection* section, QObject* parent);
    void addCallForwardingSettings(Type type, SettingsItemTextId::Value textId,
                                   SettingsItemTextId::Value errorTextId);
    bool getCallForwardingServiceActive() const;
    void populateWebpopSettings(SettingsSection* section, QObject* parent);
    QString remoteOfficeNumber() const;
    void setRemoteOfficeNumber(const QString& number);
    QString webpopURL() const;

    QPointer<Zelq::Sessions::SessionManagerBase> m_Session;
    QPointer<SessionStateWatcherEnabler> m_NetworkEnabler;
    QPointer<Zelq::Services::CallSettingsHandler> m_CallSettingsHandler;
    QPointer<SettingsItem> m_CallForwardingDropDown;
    QPointer<SettingsItem> m_WebpopSwitch;
    QPointer<SettingsItem> m_WebpopUrlItem;
    QPointer<Dialogs::MessageWindow> m_WarningDialog;
    SettingsSection* m_Section = nullptr;
    bool m_SectionCreated = false;
};

} // namespace Settings
} // namespace Utils
