/*
 * Fills the meeting-method section and keeps it in step with the user's own contact, which holds
 * both the chosen platform and the personal room address. Where MyRoom is enabled the user picks
 * between two radio buttons; otherwise only the address field is offered. Edits are written to the
 * contact, and its change signals update the rows. While the user's own MyRoom session is running,
 * the choice is locked.
 */
#include "Utils/Settings/services_page_handler.h"

#include "Utils/Settings/settings_item.h"
#include "Utils/Settings/settings_section.h"
#include "Utils/connect_check.h"

#include <Kwo/Core/Logging/TraceScope.h>
#include <Zelq/Configuration/ConfigKey.h>
#include <Zelq/Contacts/Contacts.h>
#include <Zelq/Contacts/IContact.h>
#include <Zelq/Controllers/CommsSessionController.h>
#include <Zelq/Controllers/CommunicationSession.h>
#include <Zelq/Sessions/SessionManagerBase.h>
#include <Zelq/Utils/URLUtilities.h>

#include <QUrl>

namespace Utils {
namespace Settings {

using Zelq::Configuration::configFlag;

namespace {

using Id = SettingsItemTextId;
using OwnContact = Zelq::Utils::SharedPointer<Zelq::Contacts::IContact>;

const int kMeetingPlatformNone = 0;
const int kMeetingPlatformTorvo = 1;
const int kMeetingPlatformPluvo = 2;
const QString kPersonalRoomUrlPattern = QStringLiteral(R"((http|https)://[^\s"]+)");

// Contact 0 is taken as the user's own. The result is empty without a session or contacts manager,
// so callers have to test it before use.
OwnContact ownContactOf(Zelq::Sessions::SessionManagerBase* session)
{
    if (!session || !session->contactsManager())
        return OwnContact();
    return session->contactsManager()->getContact(0);
}

} // namespace

QString ServicesPageHandler::pluvoPersonalRoomUrl() const
{
    const OwnContact ownContact = ownContactOf(m_SessionManager);
    return ownContact ? ownContact->getPluvoMyPersonalRoomUrl() : QString();
}

void ServicesPageHandler::populateMeetingMethodSettings(SettingsSection* section, QObject* parent)
{
    // With MyRoom off there is nothing to choose, so this path ends before m_MeetingMethodColumn
    // is set and before the lock on running sessions is connected.
    if (!configFlag(m_SessionManager, Zelq::Configuration::KMyRoomEnabled)) {
        section->addItem(new SettingsItem(SettingsItemType::Label, this, Id::MeetingMethodPluvo, this));
        section->addItem(populatePluvoUrlInputField(this));
        return;
    }
    m_MeetingMethodColumn = new SettingsItem(SettingsItemType::Column, this, Id::None, parent);
    auto* radioGroup = new SettingsItem(SettingsItemType::RadioButtonGroup, this, Id::None, parent);

    auto* myRoomMethod = new SettingsItem(SettingsItemType::RadioButton, this, Id::MeetingMethodMyRoom, radioGroup);
    const OwnContact ownContact = ownContactOf(m_SessionManager);
    // Without an own contact neither choice is shown as made.
    const int platform = ownContact ? ownContact->getMeetingPlatform() : -1;
    // Set before onChanged is connected, so showing the stored platform is not taken for a choice
    // by the user.
    myRoomMethod->setOn(platform == kMeetingPlatformTorvo);
    // One connection serves both buttons: false from this one means that the other was picked.
    CHECKED_CONNECT(myRoomMethod, &SettingsItem::onChanged, this,
                    [this](bool on) { handlePluvoPreferenceChange(on); });
    radioGroup->addChildItem(myRoomMethod);

    auto* pluvoMethod = new SettingsItem(SettingsItemType::RadioButtonWithEditOnSeparateLine, this,
                                         Id::MeetingMethodPluvo, radioGroup);
    // The contact has to be tested as well, because the -1 used without one also differs from
    // kMeetingPlatformTorvo and would switch this button on.
    pluvoMethod->setOn(ownContact && platform != kMeetingPlatformTorvo);
    pluvoMethod->addChildItem(populatePluvoUrlInputField(pluvoMethod));
    if (ownContact) {
        Zelq::Contacts::IContact* contact = ownContact.Ptr();
        // Covers changes of the platform made outside these buttons, such as handlePluvoUrlChange
        // storing an address. myRoomMethod is the context, so the connection and the contact
        // reference held by the lambda go away with that row.
        CHECKED_CONNECT(contact, &Zelq::Contacts::IContact::meetingPlatformChanged, myRoomMethod,
                        [ownContact, myRoomMethod, pluvoMethod] {
                            const int current = ownContact->getMeetingPlatform();
                            myRoomMethod->setOn(current == kMeetingPlatformTorvo);
                            pluvoMethod->setOn(current == kMeetingPlatformPluvo);
                        });
    }
    radioGroup->addChildItem(pluvoMethod);
    m_MeetingMethodColumn->addChildItem(radioGroup);
    section->addItem(m_MeetingMethodColumn);

    if (Zelq::Controllers::CommsSessionController* comms =
            m_SessionManager ? m_SessionManager->commsSessionController() : nullptr)
        CHECKED_CONNECT(comms, &Zelq::Controllers::CommsSessionController::sessionCountChanged, this,
                        &ServicesPageHandler::modifyMeetingPlatformSection);
    // The signal reports only later changes, so a session already running when the page is built
    // needs this first call.
    modifyMeetingPlatformSection();
}

SettingsItem* ServicesPageHandler::populatePluvoUrlInputField(QObject* parent)
{
    auto* input = new SettingsItem(SettingsItemType::UrlInputField, this, Id::MeetingMethodPluvoUrlInput, parent,
                                   kPersonalRoomUrlPattern);
    const OwnContact ownContact = ownContactOf(m_SessionManager);
    if (ownContact) {
        // The field knows the address it shows, so that clearing it is an edit.
        input->setValue(ownContact->getPluvoMyPersonalRoomUrl());
        // Keeps the field current when the address changes elsewhere; the connection ends with the
        // field.
        CHECKED_CONNECT(ownContact.Ptr(), &Zelq::Contacts::IContact::pluvoMyPersonalRoomUrlChanged, input,
                        &SettingsItem::setValue);
    }
    return input;
}

// Choosing MyRoom stores platform 1 at once. Leaving it stores 2 if an address is known; with an
// empty address the platform stays as it was, and handlePluvoUrlChange switches it once a valid
// address arrives.
void ServicesPageHandler::handlePluvoPreferenceChange(bool on)
{
    KWO_TRACE_SCOPE();
    const OwnContact ownContact = ownContactOf(m_SessionManager);
    GUARD_RETURN(!ownContact.isNull());
    // The cloud room is taken only once it has an address.
    if (!on && ownContact->getPluvoMyPersonalRoomUrl().isEmpty())
        return;
    KWO_LOG(1) << "MyRoom: " << on;
    ownContact->setMeetingPlatform(on ? kMeetingPlatformTorvo : kMeetingPlatformPluvo);
}

// Stores the address and lets it decide the platform. A valid address selects platform 2. An empty
// one clears the address and falls back to 1 where MyRoom is enabled, or to 0 where it is not. A
// rejected address changes neither value.
void ServicesPageHandler::handlePluvoUrlChange(const QString& url)
{
    KWO_TRACE_SCOPE();
    const OwnContact ownContact = ownContactOf(m_SessionManager);
    GUARD_RETURN(!ownContact.isNull());
    // The field's pattern is not the only way in: a stored address must be a web address.
    if (!url.isEmpty() && !Zelq::Utils::URLUtilities::validateURL(QUrl(url, QUrl::TolerantMode))) {
        KWO_LOG(3) << "Did not apply " << url << " as does not validate.";
        return;
    }
    // Stored ahead of the platform, so that listeners to the platform change already find the
    // matching address.
    ownContact->setPluvoMyPersonalRoomUrl(url);
    if (!url.isEmpty())
        ownContact->setMeetingPlatform(kMeetingPlatformPluvo);
    else
        ownContact->setMeetingPlatform(configFlag(m_SessionManager, Zelq::Configuration::KMyRoomEnabled)
                                           ? kMeetingPlatformTorvo
                                           : kMeetingPlatformNone);
}

void ServicesPageHandler::modifyMeetingPlatformSection()
{
    // The column is a QPointer and may be gone when the session count changes, as this slot is
    // connected for the life of the handler.
    GUARD_RETURN(m_MeetingMethodColumn);
    bool locked = false;
    if (Zelq::Controllers::CommsSessionController* comms =
            m_SessionManager ? m_SessionManager->commsSessionController() : nullptr) {
        // One own MyRoom session is enough to lock, so the search stops there. Without a session
        // controller the choice stays open.
        for (Zelq::Controllers::CommunicationSession* session : comms->commsList()) {
            if (session && session->isOwnMyRoomSession()) {
                locked = true;
                break;
            }
        }
    }
    m_MeetingMethodColumn->setEnabled(!locked);
    // Set in both cases, so the note disappears again when the last such session ends.
    m_MeetingMethodColumn->setErrorTextId(locked ? Id::MeetingMethodDisableNote : Id::NoError);
}

} // namespace Settings
} // namespace Utils
