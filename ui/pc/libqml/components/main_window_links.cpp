/*
 * Handles the main window's links: meeting and guest invitations, portal links, web tabs and
 * joining meetings or chats. Invitation commands go through one helper that is created on first
 * use, and meetings and chats go to the session's comms controller. Portal links are told apart by
 * their host part. The file also passes changed preferences on to the test call contact, the web
 * buttons and the busy-lamp window.
 */
#include "libqml/components/main_window_p.h"

#include "Models/left_pane_button_filter.h"
#include "Providers/factory.h"
#include "Providers/menu_action_provider.h"
#include "Utils/menu_handler.h"
#include "Utils/communications_window_manager.h"
#include "Utils/connect_check.h"
#include "Utils/external_links.h"
#include "Utils/timeline_ui_helper.h"
#include "Dialogs/message_window.h"
#include "Utils/my_room_helper.h"
#include "app_context.h"
#include "Models/creation_ui_modes.h"
#include "libqml/components/creation_view_selection.h"
#include "libqml/components/main_window_connect.h"

#include <Kwo/Core/Logging/Logger.h>
#include <Zelq/Actions/Provider.h>
#include <Zelq/Client.h>
#include <Zelq/Configuration/Config.h>
#include <Zelq/Configuration/ConfigKey.h>
#include <Zelq/Contacts/Contacts.h>
#include <Zelq/Contacts/IContact.h>
#include <Zelq/Setting/Settings.h>
#include <Zelq/MediaEngine/CallBasePtr.h>
#include <Zelq/MediaEngine/CallControllerBase.h>
#include <Zelq/Models/Timeline.h>
#include <Zelq/Controllers/CommsSessionController.h>
#include <Zelq/MyRoom/Controller.h>
#include <Zelq/Services/WebButtonHandler.h>
#include <Zelq/Sessions/SessionManagerBase.h>

#include <QAction>
#include <QMenu>
#include <QDesktopServices>
#include <QPushButton>
#include <QUrl>
#include <QUrlQuery>

namespace QML {

// Must run before each use of m_MyRoomHelper, since the commands below use the pointer without a
// check. Later calls return early, so the signal is connected once and a copied invitation is
// reported once. The helper has this window as its parent and is destroyed with it.
void MainWindow::ensureMyRoomHelperExists()
{
    if (d->m_MyRoomHelper)
        return;
    d->m_MyRoomHelper = new Utils::MyRoomHelper(session(), this);
    if (session())
        CHECKED_CONNECT(d->m_MyRoomHelper.data(), &Utils::MyRoomHelper::guestInvitationCopied, session(),
                        &Zelq::Sessions::SessionManagerBase::guestLinkCopied);
}

void MainWindow::copyMeetingLink()
{
    ensureMyRoomHelperExists();
    d->m_MyRoomHelper->copyPluvoMeetingInvitation();
}

void MainWindow::emailMeetingLink()
{
    ensureMyRoomHelperExists();
    d->m_MyRoomHelper->sendPluvoMeetingInvitationViaEmail();
}

void MainWindow::copyGuestLink()
{
    ensureMyRoomHelperExists();
    d->m_MyRoomHelper->copyInvitation();
}

void MainWindow::emailGuestLink()
{
    ensureMyRoomHelperExists();
    d->m_MyRoomHelper->emailGuestLink();
}

void MainWindow::getInvitation()
{
    ensureMyRoomHelperExists();
    d->m_MyRoomHelper->getInvitation();
}

// Uses the static toolTipText, so asking for the tooltip does not create the helper.
QString MainWindow::getMyRoomToolTip() const
{
    Zelq::Configuration::Config* config = session() ? session()->config() : nullptr;
    Zelq::Utils::SharedPointer<Zelq::Contacts::Contacts> contacts =
        session() ? session()->contactsManager() : Zelq::Utils::SharedPointer<Zelq::Contacts::Contacts>();
    Zelq::Contacts::ContactPtr own = contacts ? contacts->ownContact() : Zelq::Contacts::ContactPtr();
    return Utils::MyRoomHelper::toolTipText(own.Ptr(),
                                            configFlag(config, Zelq::Configuration::KProjectRoomsEnabled),
                                            configFlag(config, Zelq::Configuration::KRoomsUseYrv));
}

void MainWindow::onMyRoomReady(bool ready)
{
    KWO_LOG(2) << "MyRoom initialized";
    // Stored before the signal, so that whoever reads the state on the change gets the new value.
    d->m_MyRoomReady = ready;
    emit myRoomReadyChanged();
}

void MainWindow::emitStartMyRoom() { emit startMyRoom(QString()); }

// Only asks: the link is replaced when the added button is clicked, and closing the box with
// Cancel leaves the present link valid. Cancel gets the focus so that a stray Enter does not cut
// guests off from the old link.
void MainWindow::resetGuestLink()
{
    const QString text =
        Zelq::Setting::Settings::isUCaaSVariant()
            ? tr("A new Meeting ID will be created. Future meetings in your Room will not be able to be reached using "
                 "the existing Guest Links or Meeting ID. Please be sure to update any future meetings with the new "
                 "link and Meeting ID.")
            : tr("The current meeting link will be replaced. New guests will not be able to access your Room using "
                 "the previous link.");
    Dialogs::MessageWindow* box = Dialogs::MessageWindow::showQuestion(
        tr("Generate New Meeting Link"), text, false, QDialogButtonBox::Cancel, false, false);
    GUARD_RETURN(box);
    box->setFocusOnButton(QDialogButtonBox::Cancel);
    QPushButton* generate = box->addButton(tr("Generate New Link"), QDialogButtonBox::AcceptRole, false);
    Zelq::MyRoom::Controller* room = session() ? session()->myroomController() : nullptr;
    CHECKED_CONNECT(generate, &QPushButton::clicked, room, &Zelq::MyRoom::Controller::resetGuestLink);
}

// The host part serves as the command and the scheme is not looked at. QUrl turns hosts into lower
// case, so the names compared here must be lower case too. A link with another host is ignored
// without a log line.
void MainWindow::customVestoUrlClicked(const QString& url)
{
    const QUrl link(url);
    const QString host = link.host(QUrl::FullyDecoded);
    if (host == QLatin1String("openurl")) {
        // The target is percent-encoded inside the outer link, so it is decoded before being
        // parsed as a URL of its own: "%3A%2F%2F" has to become "://" for its scheme to be
        // recognised.
        const QUrl target(QUrlQuery(link).queryItemValue(QStringLiteral("url"), QUrl::FullyDecoded));
        // Portal content must not start local programs or open files.
        if (!Utils::ExternalLinks::open(target))
            KWO_LOG(3) << "unable to open url with openurl" << " " << url;
    } else if (host == QLatin1String("showvestolinks")) {
        invokeRoot("activateVestoView");
    }
}

void MainWindow::setVestoEnabled(bool enabled)
{
    // Setting the same value again neither signals nor filters the buttons anew.
    if (enabled == d->m_VestoEnabled)
        return;
    // The new value has to be in place before the signal and the filter run, as either may lead to
    // code that reads it.
    d->m_VestoEnabled = enabled;
    emit vestoEnabledChanged();
    if (d->m_LeftpaneButtonFilter)
        d->m_LeftpaneButtonFilter->invalidateFilter();
}

void MainWindow::onOpenLinkInTab(const QString& url)
{
    if (d->m_CommsWindowManager)
        d->m_CommsWindowManager->openTabWebView(url);
}

// Call this after the settings have been stored: the language is read back from them here and
// again in testCallNumber, with the same default "en", so the number and the buttons follow the
// same language.
void MainWindow::preferencesChanged()
{
    // The interface language may have changed: the test number and the web buttons follow it;
    // the busy-lamp window may have been switched on.
    if (d->m_TestCallContact)
        d->m_TestCallContact->setProperty(Zelq::Contacts::Properties::WorkPhone, testCallNumber());
    const QString language = Zelq::Setting::Settings(1)
                                 .value(Zelq::Setting::SettingKey(Zelq::Setting::UiLanguage), QStringLiteral("en"))
                                 .toString();
    for (Zelq::Services::WebButtonHandler* handler : d->m_WebButtonHandlers)
        if (handler)
            handler->setActiveLanguage(language);
    positionBlfWindow();
}

// Without a session or its controller the request is dropped, not kept until there is one;
// openPluvoChat does the same.
void MainWindow::joinPluvoMeeting(const QString& conversationId, const QString& meetingId)
{
    GUARD_RETURN(d->m_Session && d->m_Session->commsSessionController());
    d->m_Session->commsSessionController()->joinPluvoMeeting(conversationId, meetingId);
}

void MainWindow::openPluvoChat(const QString& conversationId, const QString& messageId)
{
    GUARD_RETURN(d->m_Session && d->m_Session->commsSessionController());
    d->m_Session->commsSessionController()->openPluvoChat(conversationId, messageId, false);
}

} // namespace QML
