// The "Register to Call" section of the Outgoing Calls page.
#include "Utils/Settings/outgoing_calls_handler.h"

#include "Utils/Settings/settings_config.h"
#include "Utils/Settings/settings_item.h"
#include "Utils/Settings/settings_section.h"
#include "Utils/connect_check.h"

#include <Kwo/Core/Logging/Logger.h>
#include <Zelq/RegisterCallProtocol/RegisterCallProtocolHelper.h>
#include <Zelq/Sessions/SessionManagerBase.h>

namespace Utils {
namespace Settings {

// The section is added even without a session or helper. The rows then read as not registered, and
// a click only logs that registering is unavailable.
void OutgoingCallsHandler::populateRegisterToCallSettings(SettingsSection* section, const SettingsConfig& config,
                                                          QObject* parent)
{
    Zelq::Sessions::SessionManagerBase* session = config.getSession();
    m_CallProtocolHelper = session ? session->callProtocolHelper() : nullptr;
    m_RegisterToCallColumn = new SettingsItem(SettingsItemType::Column, this, SettingsItemTextId::None, parent);
    // Has to follow the creation of the column, because the function returns early without one.
    populateRegisterToCallItems();
    section->addItem(m_RegisterToCallColumn);
}

// Shared by the first fill and by each refresh after a click. It only appends, so a refresh has to
// empty the column first.
void OutgoingCallsHandler::populateRegisterToCallItems()
{
    // Read before the rows are made, so that their texts, which depend on this flag, start from
    // the current registration.
    updateRegisterToCallNeededValue();
    GUARD_RETURN(m_RegisterToCallColumn);
    m_RegisterToCallColumn->addChildItem(new SettingsItem(SettingsItemType::Label, this,
                                                          SettingsItemTextId::RegisterCallHelpText,
                                                          m_RegisterToCallColumn));
    auto* registerToCallButton =
        new SettingsItem(SettingsItemType::Button, this, SettingsItemTextId::RegisterNow, m_RegisterToCallColumn);
    m_RegisterToCallColumn->addChildItem(registerToCallButton);
    // Queued: the click rebuilds the section, and with it deletes the button that sent it.
    CHECKED_CONNECT(registerToCallButton, &SettingsItem::clicked, this,
                    &OutgoingCallsHandler::registerToCallButtonClicked, Qt::QueuedConnection);
}

void OutgoingCallsHandler::updateRegisterToCallNeededValue()
{
    // Without a helper the flag keeps its last value, which is false at the start.
    if (m_CallProtocolHelper)
        m_RegisteredAsCallingApplication = m_CallProtocolHelper->verifyRegistryEntries();
}

void OutgoingCallsHandler::refreshRegisterToCallItems()
{
    if (!m_RegisterToCallColumn)
        return;
    // The old rows go first, or each click would add another label and button below them.
    m_RegisterToCallColumn->removeAllChildItems();
    populateRegisterToCallItems();
}

void OutgoingCallsHandler::registerToCallButtonClicked()
{
    if (m_CallProtocolHelper) {
        // The flag dates from the last check, the same one that chose the button's caption, so the
        // click does what the caption said.
        if (m_RegisteredAsCallingApplication) {
            KWO_LOG(2) << "Unregistering as the calling application";
            m_CallProtocolHelper->Unregister();
        } else {
            KWO_LOG(2) << "Registering as the calling application";
            m_CallProtocolHelper->repairRegistryEntries();
        }
    } else {
        KWO_LOG(3) << "Registering as the calling application is not available in this session";
    }
    // Checks the registry again instead of assuming success, so the log line below and the new
    // caption report what was really found. If registering failed, the button still reads Register
    // Now.
    refreshRegisterToCallItems();
    KWO_LOG(2) << (m_RegisteredAsCallingApplication ? "Registered" : "Not registered") << " as the calling application";
}

// RegisterNow gets the button caption, and any other id gets the status sentence; the caller
// passes only RegisterCallHelpText besides it.
QString OutgoingCallsHandler::registerToCallText(SettingsItemTextId::Value textId) const
{
    const QString name = QStringLiteral("Kestrov Connect");
    if (textId == SettingsItemTextId::RegisterNow)
        return m_RegisteredAsCallingApplication ? tr("Unregister") : tr("Register Now");
    // The name is inserted after translation, so a translation can place it anywhere in the
    // sentence.
    return (m_RegisteredAsCallingApplication ? tr("%1 is registered as a calling application.")
                                             : tr("%1 is not registered as a calling application."))
        .arg(name, 0, QLatin1Char(' '));
}

} // namespace Settings
} // namespace Utils
