/*
 * Supplies the rows of one settings page and answers what they show. The populate methods create
 * the items; an item then asks back through getDescriptionText, getErrorText, getText or
 * getValues, and its text id picks the answer. The registration and emergency parts each keep a
 * column item plus a helper or manager taken from the session, so a section has to be populated
 * before its slots have anything to update. Clicks and service signals arrive in the slots, which
 * change the column and make its rows read their texts again. The QPointer members turn null when
 * their object is destroyed, so late callbacks test them first.
 */
#pragma once

#include "Utils/Settings/page_content_provider.h"
#include "Utils/Settings/settings_item_text_id.h"

#include <Zelq/RedSkyEmergencyCallApi/Address.h>
#include <Zelq/RedSkyEmergencyCallApi/ErrorType.h>
#include <Zelq/RedSkyEmergencyCallApi/LocationResponse.h>
#include <Zelq/Services/CallSettingsObject.h>

#include <QPointer>
#include <QStringList>

namespace Zelq {
namespace RedSkyEmergencyCallApi {
class RedSkyE911Manager;
}
namespace RegisterCallProtocol {
class RegisterCallProtocolHelper;
}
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

// The Outgoing Calls page: automatic callback and caller-identity blocking on the server,
// the local Highlight to Call and Review before Dialing choices, the registration as the
// system's calling application and the emergency (E911) address.
class OutgoingCallsHandler : public PageContentProvider
{
    Q_OBJECT
public:
    explicit OutgoingCallsHandler(QObject* parent);

    void setActive(bool active) override;
    void populateSection(SettingsSection* section, const SettingsConfig& config,
                         QObject* parent) override;
    QString getDescriptionText(const SettingsItem* item, bool afterLanguageChange) const override;
    QString getErrorText(const SettingsItem* item, bool afterLanguageChange) const override;
    QString getText(const SettingsItem* item, bool afterLanguageChange) const override;
    // Returns true only for the hotkey row, whose text it stores; another text id is logged and
    // refused with false.
    bool setText(const SettingsItem* item, const QString& text) override;
    QStringList getValues(const SettingsItem* item, bool afterLanguageChange) const override;

signals:
    // The emergency rows read their texts again.
    void redskyE911StatusChanged(const QString& status);

public slots:
    // Writes the address dialog's hotspot and other-country choices false for the next
    // preferences of this user; called when the application announces its close.
    void clearE911Choices();
    // Toggles the registration: the last state read decides between registering and unregistering,
    // then the rows are rebuilt from a fresh check.
    void registerToCallButtonClicked();
    void updateRegisterToCallNeededValue();
    void onRedskyE911LocationUpdated(const QString& tokenURI,
                                     const Zelq::RedSkyEmergencyCallApi::LocationResponse& locationResponse);
    void onRedSkyE911LocationCleared(const QString& zeroTokenURI);
    // Ends the waiting state without emitting redskyE911StatusChanged, unlike the other three
    // service slots.
    void onRedskyE911MultipleAddressFound(const QVector<Zelq::RedSkyEmergencyCallApi::Address>& listOfAddress);
    void onRedskyE911Error(Zelq::RedSkyEmergencyCallApi::ErrorType errorType, const QString& errorString);

private:
    using Type = Zelq::Services::CallSettingsObject::Type;

    void initSection(SettingsSection* section, const SettingsConfig& config);
    void populateSettings(Type type, SettingsItemTextId::Value textId, SettingsItemTextId::Value errorTextId,
                          SettingsSection* section, QObject* parent);
    Zelq::Services::CallSettingsObject* getCallSettingsObjectForTextId(SettingsItemTextId::Value textId) const;
    void populateHighlightToCallSettings(SettingsSection* section, const SettingsConfig& config, QObject* parent);
    void populateReviewBeforeDialingSettings(SettingsSection* section, const SettingsConfig& config,
                                             QObject* parent);
    void populateRegisterToCallSettings(SettingsSection* section, const SettingsConfig& config, QObject* parent);
    // Needs m_RegisterToCallColumn to exist, as it returns without adding rows otherwise.
    void populateRegisterToCallItems();
    // Empties the column and fills it again; the column itself stays in its section.
    void refreshRegisterToCallItems();
    QString registerToCallText(SettingsItemTextId::Value textId) const;
    void populateRedskyE911ServiceSettings(SettingsSection* section, const SettingsConfig& config, QObject* parent);
    void openRedskyE911AddressDialog();
    QString redskyE911Text(SettingsItemTextId::Value textId) const;

    QPointer<SessionStateWatcherEnabler> m_NetworkEnabler;
    QPointer<Zelq::Services::CallSettingsHandler> m_CallSettingsHandler;
    QString m_HighlightCallKeySequence;
    QStringList m_HighlightCallKeySequences;
    QPointer<SettingsItem> m_SetShortcutItem;
    QPointer<Zelq::RegisterCallProtocol::RegisterCallProtocolHelper> m_CallProtocolHelper;
    // Result of the last registry check, which chooses the button's caption, the help sentence and
    // what a click does. It stays false while there is no helper.
    bool m_RegisteredAsCallingApplication = false;
    QPointer<SettingsItem> m_RegisterToCallColumn;
    // Stays null when the service is switched off or has no manager, so the service slots test it
    // before ending its waiting state.
    QPointer<SettingsItem> m_RedskyE911Column;
    QPointer<Zelq::RedSkyEmergencyCallApi::RedSkyE911Manager> m_RedskyE911Manager;
    // Set when the emergency section is populated, even if that section then adds no rows.
    QPointer<Zelq::Sessions::SessionManagerBase> m_Session;
};

} // namespace Settings
} // namespace Utils
