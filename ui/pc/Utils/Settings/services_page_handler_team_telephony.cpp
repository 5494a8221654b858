/*
 * Offers the team telephony options: showing the window, bringing it to front, asking before it
 * closes, and the ring signal. The column is created disabled and filled once, when the busy-lamp
 * controller reports ready. Each switch is tied both ways to a stored setting, so edits are saved
 * without a separate step. The ring signal takes its own path: m_RingSignalEntries holds the
 * choices, m_RingSignal the current one, and updateRingSignals refreshes both from the settings
 * and tells the dropdown.
 */
#include "Utils/Settings/services_page_handler.h"

#include "Utils/Settings/settings_item.h"
#include "Utils/Settings/settings_section.h"
#include "Utils/Sounds/sound_previews.h"
#include "Utils/connect_check.h"

#include <Zelq/Contacts/BlfController.h>
#include <Zelq/MediaEngine/CallControllerBase.h>
#include <Zelq/Sessions/BlfHolder.h>
#include <Zelq/Sessions/SessionManagerBase.h>
#include <Zelq/Setting/SettingKey.h>
#include <Zelq/Setting/Settings.h>
#include <Zelq/Utils/SettingsValueBool.h>

#include <QUrl>

namespace Utils {
namespace Settings {

using Helpers::RingSignalHelper;

namespace {
using Id = SettingsItemTextId;
using Zelq::Setting::UserKey;
} // namespace

void ServicesPageHandler::populateTeamTelephonySettings(SettingsSection* section, QObject* parent)
{
    // Connected before the holder check, so the page passes on call activity even if there is no
    // team telephony column.
    if (Zelq::MediaEngine::CallControllerBase* calls = m_SessionManager ? m_SessionManager->callController() : nullptr)
        CHECKED_CONNECT(calls, &Zelq::MediaEngine::CallControllerBase::activeCalls, this,
                        &ServicesPageHandler::activeCalls);
    Zelq::Sessions::Sip::Utils::BlfHolder* holder = m_SessionManager ? m_SessionManager->getBlf() : nullptr;
    if (!holder)
        return;
    m_TeamTelephonyColumn = new SettingsItem(SettingsItemType::Column, this, Id::None, parent);
    // Section visibility follows the column's enabled state. The connection is made before
    // setEnabled(false), so that this change can already hide the section.
    if (section)
        CHECKED_CONNECT(m_TeamTelephonyColumn.data(), &SettingsItem::enabledChanged, section, &SettingsSection::setVisible);
    // Hidden until the busy-lamp field is ready.
    m_TeamTelephonyColumn->setEnabled(false);
    if (section)
        section->addItem(m_TeamTelephonyColumn);
    // Signal and direct check cover both orders: a controller that becomes ready later, and one
    // that was ready before the page was built. Should both fire, blfControllerReady still builds
    // the items once.
    CHECKED_CONNECT(holder, &Zelq::Sessions::Sip::Utils::BlfHolder::blfControllerAvailable, this,
                    &ServicesPageHandler::blfControllerReady);
    if (Zelq::Contacts::BlfController* controller = holder->blfController())
        if (controller->isControllerReady())
            blfControllerReady(true);
}

// Creates an item bound to a user setting. It does not place the item: the caller still has to
// pass it to addChildItem, and the order of those calls is the order shown.
SettingsItem* ServicesPageHandler::addTeamTelephonySwitch(SettingsItemType::Value type, Id::Value textId, int key,
                                                          bool on, QObject* parent)
{
    auto* item = new SettingsItem(type, this, textId, parent);
    // Set before the connections, so the starting value is not written back as an edit.
    item->setOn(on);
    // Owned by the page and not by the item. Qt drops the connections when either end is
    // destroyed.
    auto* value = new Zelq::Utils::SettingsValueBool(0, Zelq::Setting::SettingKey(0, key), on,
                                                     m_SessionManager ? m_SessionManager->userLocalData() : nullptr, this);
    CHECKED_CONNECT(item, &SettingsItem::onChanged, value, &Zelq::Utils::SettingsValueBool::setValue);
    // The return path: a change of the setting made elsewhere moves the switch as well.
    CHECKED_CONNECT(value, &Zelq::Utils::SettingsValueBool::valueChanged, item, &SettingsItem::setOn);
    return item;
}

void ServicesPageHandler::blfControllerReady(bool ready)
{
    GUARD_RETURN(m_TeamTelephonyColumn);
    // Ready is sticky: once the column is enabled, a later false does not disable it.
    m_TeamTelephonyColumn->setEnabled(m_TeamTelephonyColumn->isEnabled() || ready);
    // The child count marks a finished build, so repeated ready reports do not add the items
    // twice.
    if (!ready || m_TeamTelephonyColumn->getChildItemsCount() > 0)
        return;
    SettingsItem* column = m_TeamTelephonyColumn;
    Zelq::Setting::Settings settings(0, m_SessionManager ? m_SessionManager->userLocalData() : nullptr);
    // Reads a flag with the default to use when nothing is stored. It captures settings by
    // reference and so must not outlive this function.
    const auto stored = [&settings](int key, bool fallback) {
        return settings.value(Zelq::Setting::SettingKey(0, key), fallback, false).toBool();
    };

    SettingsItem* showWindow = addTeamTelephonySwitch(SettingsItemType::SwitchWithColumn, Id::ShowTeamTelephonyWindow,
                                                      UserKey::ShowTeamWindow, stored(UserKey::ShowTeamWindow, true), column);
    column->addChildItem(showWindow);

    SettingsItem* bringToFront = addTeamTelephonySwitch(SettingsItemType::SwitchWithColumn, Id::BringToFront,
                                                        UserKey::TeamBringToFront, stored(UserKey::TeamBringToFront, true),
                                                        column);
    auto* radioGroup = new SettingsItem(SettingsItemType::RadioButtonGroup, this, Id::None, bringToFront);
    // The older "always" setting counts until the current one was ever written.
    bool always = stored(UserKey::TeamAlwaysOnTop, false);
    // With no current key and an older value of true, always becomes true. If the current key
    // exists, even as false, the older one is ignored. This has to run before the older key is
    // removed below.
    if (!settings.contains(UserKey::TeamAlwaysOnTop) && settings.contains(UserKey::LegacyTeamAlwaysOnTop))
        always = stored(UserKey::LegacyTeamAlwaysOnTop, false);
    SettingsItem* bringToFrontAlways = addTeamTelephonySwitch(SettingsItemType::RadioButton, Id::BringToFrontAlways,
                                                              UserKey::TeamAlwaysOnTop, always, radioGroup);
    SettingsItem* bringToFrontWhenLineRings =
        addTeamTelephonySwitch(SettingsItemType::RadioButton, Id::BringToFrontWhenLineRings,
                               UserKey::TeamBringToFrontWhenLineRings, stored(UserKey::TeamBringToFrontWhenLineRings, true),
                               radioGroup);
    radioGroup->addChildItem(bringToFrontAlways);
    radioGroup->addChildItem(bringToFrontWhenLineRings);
    // With neither radio button on there is no occasion for coming to front, so the main switch
    // goes off. It is already bound to its setting, so the change is passed on there too.
    if (!bringToFrontAlways->isOn() && !bringToFrontWhenLineRings->isOn())
        bringToFront->setOn(false);
    SettingsItem* moveFocusToWindow = addTeamTelephonySwitch(SettingsItemType::Checkbox, Id::MoveFocusToWindow,
                                                             UserKey::TeamMoveFocus, stored(UserKey::TeamMoveFocus, true),
                                                             radioGroup);
    // The radio group goes in first and the focus checkbox beneath it; both belong to the
    // bring-to-front switch.
    bringToFront->addChildItem(radioGroup);
    bringToFront->addChildItem(moveFocusToWindow);
    // The older forms are read once and then gone.
    if (settings.contains(UserKey::LegacyTeamMoveFocus))
        settings.remove(UserKey::LegacyTeamMoveFocus);
    // Must stay after the fallback above, which still needs this value.
    if (settings.contains(UserKey::LegacyTeamAlwaysOnTop))
        settings.remove(UserKey::LegacyTeamAlwaysOnTop);
    column->addChildItem(bringToFront);

    SettingsItem* alwaysAskBeforeClosingWindow = addTeamTelephonySwitch(
        SettingsItemType::SwitchWithColumn, Id::AlwaysAskBeforeClosingWindow, UserKey::AskBeforeClosingTeamWindow,
        stored(UserKey::AskBeforeClosingTeamWindow, true), column);
    column->addChildItem(alwaysAskBeforeClosingWindow);

    // Emptied first, so the list holds just the signals of this load.
    m_RingSignals.clear();
    RingSignalHelper::loadRingSignals(m_RingSignals);
    // The dropdown does not exist yet and misses these signals; it gets its first content through
    // getValues and getText. The connections below serve later updates.
    updateRingSignals();
    auto* soundRow = new SettingsItem(SettingsItemType::SideBySideItems, this, Id::ChooseSoundLabel, column);
    column->addChildItem(soundRow);
    auto* ringSignalDropdown = new SettingsItem(SettingsItemType::DropDown, this, Id::ChooseSound, soundRow);
    ringSignalDropdown->setWidthRatio(0.7);
    CHECKED_CONNECT(this, &ServicesPageHandler::ringSignalsChanged, ringSignalDropdown, &SettingsItem::valuesChanged);
    CHECKED_CONNECT(this, &ServicesPageHandler::ringSignalChanged, ringSignalDropdown, &SettingsItem::valueChanged);
    // Choosing a file makes a round trip: chooseTeamRingSignal asks for the dialog through this
    // signal, and the dropdown answers with fileSelected.
    CHECKED_CONNECT(this, &ServicesPageHandler::openFileDialog, ringSignalDropdown, &SettingsItem::openFileDialog);
    CHECKED_CONNECT(ringSignalDropdown, &SettingsItem::fileSelected, this, &ServicesPageHandler::ringSignalFileSelected);
    soundRow->addChildItem(ringSignalDropdown);
    auto* ringSignalPlayButton = new SettingsItem(SettingsItemType::Button, this, Id::ChooseSoundPlayButton, soundRow);
    ringSignalPlayButton->setWidthRatio(0.3);
    CHECKED_CONNECT(ringSignalPlayButton, &SettingsItem::clicked, this, &ServicesPageHandler::playRingSignal);
    // The button is disabled while calls are active, so no preview plays into a conversation.
    CHECKED_CONNECT(this, &ServicesPageHandler::activeCalls, ringSignalPlayButton, &SettingsItem::setDisabled);
    soundRow->addChildItem(ringSignalPlayButton);
}

// Call this after the ring settings change outside the dropdown. The choices are announced before
// the selection, so the dropdown knows the entry by the time it is selected.
void ServicesPageHandler::updateRingSignals()
{
    RingSignalHelper::populateRingSignalSelection(m_RingSignalEntries, m_RingSignal, m_RingSignals,
                                                  Zelq::Setting::SettingKey(UserKey::TeamRingFile),
                                                  Zelq::Setting::SettingKey(UserKey::TeamRingOn),
                                                  m_SessionManager ? m_SessionManager->userLocalData() : nullptr);
    emit ringSignalsChanged(RingSignalHelper::getDescriptions(m_RingSignalEntries));
    emit ringSignalChanged(m_RingSignal);
}

// Called from setText with the description the user picked, not with a file name.
void ServicesPageHandler::chooseTeamRingSignal(const QString& description)
{
    // The first entry is a command and not a sound: it opens the file dialog. Nothing is stored
    // until a file comes back, so the previous signal stays in force.
    if (!m_RingSignalEntries.isEmpty() && description == m_RingSignalEntries.first().first) {
        emit openFileDialog(tr("Open Sound File"), QString(), {tr("Sound files (*.wav)")});
        return;
    }
    m_RingSignal = description;
    const QString file = RingSignalHelper::getFileForDescription(description, m_RingSignalEntries);
    Zelq::Setting::Settings settings(0, m_SessionManager ? m_SessionManager->userLocalData() : nullptr);
    const bool on = file != RingSignalHelper::s_NoneRingSignal;
    settings.setValue(UserKey::TeamRingOn, on);
    // Choosing no signal writes just the off flag. The last file stays stored: after "a.wav" and
    // then none, TeamRingFile is still "a.wav".
    if (on)
        settings.setValue(UserKey::TeamRingFile, file);
}

void ServicesPageHandler::ringSignalFileSelected(const QUrl& fileUrl)
{
    // Also drops an empty URL, which is not a local file.
    if (!fileUrl.isLocalFile())
        return;
    m_RingSignal = fileUrl.toLocalFile();
    // Must be written before updateRingSignals, which builds the selection from the stored keys.
    Zelq::Setting::Settings(0, m_SessionManager ? m_SessionManager->userLocalData() : nullptr)
        .setValue(UserKey::TeamRingFile, m_RingSignal);
    updateRingSignals();
}

void ServicesPageHandler::playRingSignal()
{
    // m_RingSignal is what the dropdown shows, so it has to be translated into a file before it
    // can be played.
    const QString file = RingSignalHelper::getFileForDescription(m_RingSignal, m_RingSignalEntries);
    if (file.isEmpty() || file == RingSignalHelper::s_NoneRingSignal)
        return;
    // A new preview silences the one before.
    Utils::Sounds::playSoundPreview(file, this);
}

} // namespace Settings
} // namespace Utils
