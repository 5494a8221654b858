/*
 * Turns the line states of the monitored contacts into one decision: start the ring, leave it
 * running or stop it. initialize() stores each contact's present state and connects its changes;
 * onBlfStateChanged() then updates the table, asks checkPlayingAlert() about that contact and
 * reports with blfAlert whether any line rings. Two flags can hold the ring back, one computed
 * from the user's settings and one set while the client's own ringer plays. initialize() has to
 * run first, because it also creates the ring player.
 */
#include "Utils/blf_call_alert_handler.h"

#include "Utils/Sounds/blf_ring_player.h"
#include "Utils/connect_check.h"

#include <Kwo/Core/Logging/Logger.h>
#include <Zelq/Contacts/IContact.h>
#include <Zelq/Sessions/SessionManagerBase.h>
#include <Zelq/Setting/Settings.h>

#include <QAbstractItemModel>

namespace Utils {

namespace {
const int kContactRole = 333;
const int kRinging = 3;

const char* yesNo(bool value) { return value ? "yes" : "no"; }
} // namespace

BlfCallAlertHandler::BlfCallAlertHandler(Zelq::Sessions::SessionManagerBase* session,
                                         QAbstractItemModel* blfContactsModel, QObject* parent)
    : QObject(parent), m_BlfContactsModel(blfContactsModel), m_Session(session)
{
}

void BlfCallAlertHandler::initialize()
{
    // The guarded pointer is also null once the model has been destroyed. No player is created and
    // no settings are read then, so nothing can ring.
    if (!m_BlfContactsModel)
        return;
    for (int row = 0; row < m_BlfContactsModel->rowCount(); ++row) {
        const QModelIndex index = m_BlfContactsModel->index(row, 0);
        auto* contact = qobject_cast<Zelq::Contacts::IContact*>(index.data(kContactRole).value<QObject*>());
        if (!contact)
            continue;
        // Qt delivers a signal once per connection, so a second run without this would handle each
        // change twice.
        disconnect(contact, &Zelq::Contacts::IContact::blfStateChanged, this, &BlfCallAlertHandler::onBlfStateChanged);
        CHECKED_CONNECT(contact, &Zelq::Contacts::IContact::blfStateChanged, this,
                        &BlfCallAlertHandler::onBlfStateChanged);
        // Stores the present state, so a line that is already ringing counts before its first
        // change arrives.
        m_ContactStates.insert(contact->getId(), contact->getBlfState());
    }
    // The player comes first, so that the blfSettingsChanged sent by updateSettings() already
    // reaches it.
    initSoundPlayer();
    updateSettings();
}

void BlfCallAlertHandler::initSoundPlayer()
{
    if (m_RingPlayer)
        return;
    KWO_LOG(1) << "Creating a new sound player object";
    m_RingPlayer = new Sounds::BlfRingPlayer(m_Session, this);
    CHECKED_CONNECT(this, &BlfCallAlertHandler::blfSettingsChanged, m_RingPlayer,
                    &Sounds::BlfRingPlayer::onPreferencesChanged);
}

void BlfCallAlertHandler::updateSettings()
{
    emit blfSettingsChanged();
    const Zelq::Setting::Settings user(0, m_Session ? m_Session->userLocalData() : nullptr);
    const auto on = [&user](Zelq::Setting::UserKey key) {
        return user.value(Zelq::Setting::SettingKey(key), true).toBool();
    };
    // A setting that was never stored counts as on. With TeamRingOn on, ShowTeamWindow off and
    // TeamBringToFront on the alert is enabled; with the last two both off it is not.
    m_PlayAlertEnabled = on(Zelq::Setting::TeamRingOn)
                         && (on(Zelq::Setting::ShowTeamWindow) || on(Zelq::Setting::TeamBringToFront));
    KWO_LOG(1) << "Play alert enabled: " << yesNo(m_PlayAlertEnabled);
}

void BlfCallAlertHandler::onBlfStateChanged()
{
    // sender() is set only during a signal delivery, so a direct call ends here.
    auto* contact = qobject_cast<Zelq::Contacts::IContact*>(sender());
    if (!contact)
        return;
    const int id = contact->getId();
    const int state = contact->getBlfState();
    KWO_LOG(0) << "id: " << id << ", state: " << state;
    // The table is updated before the check, which reads the state from it and not from the
    // contact.
    m_ContactStates.insert(id, state);
    checkPlayingAlert(id);
    emit blfAlert(anyLineRinging());
}

bool BlfCallAlertHandler::anyLineRinging() const
{
    for (int state : m_ContactStates)
        if (state == kRinging)
            return true;
    return false;
}

void BlfCallAlertHandler::checkPlayingAlert(int contactId)
{
    KWO_LOG(1) << "Contact id: " << contactId << ", play alert enabled: " << yesNo(m_PlayAlertEnabled)
               << ", call ringer playing: " << yesNo(m_IncomingRingerPlaying);
    logBlfContactStates();
    bool play = false;
    if (!m_ContactStates.isEmpty() && m_PlayAlertEnabled && !m_IncomingRingerPlaying) {
        if (contactId == -1)
            play = anyLineRinging();
        else
            play = m_ContactStates.contains(contactId) && m_ContactStates.value(contactId) == kRinging;
    }
    if (play) {
        // A ring that still plays is not started over.
        if (m_RingPlayer && m_RingPlayer->isStopped()) {
            KWO_LOG(0) << "Calling play()";
            m_RingPlayer->play();
        }
        // Returns even when the ring was already playing; falling through would stop it.
        return;
    }
    KWO_LOG(0) << "Calling stopPlayingAlert()";
    stopPlayingAlert();
}

void BlfCallAlertHandler::stopPlayingAlert()
{
    if (!m_RingPlayer)
        return;
    KWO_LOG(0) << "Stopping to play alert";
    m_RingPlayer->stop();
}

void BlfCallAlertHandler::logBlfContactStates() const
{
    for (auto it = m_ContactStates.cbegin(); it != m_ContactStates.cend(); ++it)
        KWO_LOG(1) << "id: " << it.key() << ", state: " << it.value();
}

void BlfCallAlertHandler::incomingCallRingerPlaying()
{
    // Set before the stop, so later line changes stay silent until incomingCallRingerStopped().
    m_IncomingRingerPlaying = true;
    stopPlayingAlert();
}

void BlfCallAlertHandler::incomingCallRingerStopped()
{
    // Cleared first, because checkPlayingAlert() refuses to play while it is set; -1 then lets any
    // line that still rings start the ring.
    m_IncomingRingerPlaying = false;
    checkPlayingAlert(-1);
}

} // namespace Utils
