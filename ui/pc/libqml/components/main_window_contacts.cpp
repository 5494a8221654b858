/*
 * Carries out the main window's commands on contacts, groups and voicemails, and opens the
 * creation views. The delete commands take the selection from the search or from the window's own
 * handlers, keep what they can delete and ask first. Contact removal waits for the answer inside
 * the method, while voicemail deletion returns at once and is finished by
 * deleteVoicemailsConfirmed, with the ids carried by the question box. The creation commands all
 * end in the communications window manager and do nothing without it.
 */
#include "libqml/components/main_window_p.h"

#include "Models/left_pane_button_filter.h"
#include "Providers/factory.h"
#include "Providers/menu_action_provider.h"
#include "Utils/menu_handler.h"
#include "Utils/communications_window_manager.h"
#include "Utils/connect_check.h"
#include "Utils/timeline_ui_helper.h"
#include "Dialogs/message_window.h"
#include "Utils/contact_selection_handler.h"
#include "Utils/timeline_selection_handler.h"
#include "Utils/Search/search_manager.h"
#include "Utils/Search/search_page.h"
#include "app_context.h"
#include "Models/creation_ui_modes.h"
#include "libqml/components/creation_view_selection.h"
#include "libqml/components/main_window_connect.h"

#include <Kwo/Core/Logging/Logger.h>
#include <Zelq/Actions/Provider.h>
#include <Zelq/Client.h>
#include <Zelq/Configuration/Config.h>
#include <Zelq/Contacts/Contacts.h>
#include <Zelq/Contacts/IContact.h>
#include <Zelq/Setting/Settings.h>
#include <Zelq/MediaEngine/CallBasePtr.h>
#include <Zelq/MediaEngine/CallControllerBase.h>
#include <Zelq/Models/Timeline.h>
#include <Zelq/Models/TimelineEntry.h>
#include <Zelq/Controllers/CommsSessionController.h>
#include <Zelq/Sessions/SessionManagerBase.h>

#include <QAction>
#include <QMenu>
#include <QDialog>
#include <QItemSelectionModel>
#include <QStringList>

namespace QML {

namespace {

// Counts the characters kept before the dots, so a shortened name is 33 long.
constexpr int kMaxNameInQuestion = 30;

// Whether some main window of this process made the voicemail fetch connection.
bool s_VoicemailFetchConnected = false;

} // namespace

// This box and the two below are told whether the window is always on top; without a providers
// factory the answer is false.
void MainWindow::deleteVoicemailsFailed()
{
    if (d->m_TimelineUiHelper)
        d->m_TimelineUiHelper->showDeleteFailedBox(d->m_ProvidersFactory && d->m_ProvidersFactory->isWindowAlwaysOnTop());
}

void MainWindow::settingVoicemailsReadStatusFailed()
{
    if (d->m_TimelineUiHelper)
        d->m_TimelineUiHelper->showReadStateFailedBox(d->m_ProvidersFactory && d->m_ProvidersFactory->isWindowAlwaysOnTop());
}

void MainWindow::openingFaxFailed()
{
    if (d->m_TimelineUiHelper)
        d->m_TimelineUiHelper->showFaxNotOpenedBox(d->m_ProvidersFactory && d->m_ProvidersFactory->isWindowAlwaysOnTop());
}

// Connects or disconnects the window's fetchVoiceMails signal and the timeline's method of that
// name; nothing is fetched here. It may be called repeatedly with the same value: disconnecting
// twice does no harm, and the unique connection keeps one signal from causing two fetches.
void MainWindow::voiceMailNotifyChanged(bool on)
{
    // With the phone's indicator on, the phone tells about new messages; the list is not fetched.
    if (on) {
        if (d->m_TimelineModel)
            disconnect(this, &MainWindow::fetchVoiceMails, d->m_TimelineModel, &Zelq::Models::Timeline::fetchVoiceMails);
        return;
    }
    // A second call with false finds the connection already there, and connect returns an invalid
    // one. The flag set by the first call then keeps the log line below from reporting this as a
    // failure.
    if (d->m_TimelineModel && connect(this, &MainWindow::fetchVoiceMails, d->m_TimelineModel,
                                   &Zelq::Models::Timeline::fetchVoiceMails, Qt::UniqueConnection)) {
        s_VoicemailFetchConnected = true;
        return;
    }
    // A refused unique connection after an earlier success only means that it is there.
    if (!(d->m_TimelineModel && s_VoicemailFetchConnected))
        KWO_LOG(4) << "___uniq_conn4_chk___" << " failed";
}

// Only an ad hoc contact makes the title be read again; synchronizing other contacts emits
// nothing.
void MainWindow::onCallContactSynchronized(Zelq::Contacts::IContact* contact)
{
    if (contact && contact->isAdHoc())
        emit formCommunicationTitleChangePropertyChanged();
}

// Opens a view with no participants and no name. createNewPluvoConversationWithParticipants calls
// the window manager itself because it has both to pass on.
void MainWindow::openCreationTab(int mode)
{
    if (d->m_CommsWindowManager)
        d->m_CommsWindowManager->createUiDataForCreationUi(mode, {}, QString());
}

void MainWindow::onNewChatTriggered() { openCreationTab(int(Models::CreationUiModes::NewMessage)); }

void MainWindow::onNewSpaceTriggered() { openCreationTab(int(Models::CreationUiModes::NewPluvoSpace)); }

void MainWindow::onNewContactTriggered() { openCreationTab(int(Models::CreationUiModes::NewContact)); }

void MainWindow::onNewGroupTriggered() { openCreationTab(int(Models::CreationUiModes::NewContactGroup)); }

void MainWindow::onNewMyRoomInvitationTriggered()
{
    openCreationTab(int(Models::CreationUiModes::NewMyRoomInvitation));
}

// The mode goes on unchanged, so it has to be a value of Models::CreationUiModes, as in the onNew
// methods above.
void MainWindow::onNewTabModeSelected(int mode)
{
    if (d->m_CreationViewSelection)
        d->m_CreationViewSelection->hide();
    openCreationTab(mode);
}

void MainWindow::clearAvatar()
{
    Zelq::Utils::SharedPointer<Zelq::Contacts::Contacts> contacts =
        session() ? session()->contactsManager() : Zelq::Utils::SharedPointer<Zelq::Contacts::Contacts>();
    Zelq::Contacts::ContactPtr own = contacts ? contacts->ownContact() : Zelq::Contacts::ContactPtr();
    if (!own)
        return;
    KWO_LOG(2) << "Contact obj ok.";
    // The own contact may have no presence data; there is then no avatar to clear.
    if (Zelq::Presence::PresenceData* presence = own->getPresence())
        presence->clearAvatar();
}

void MainWindow::showOwnContactCard()
{
    GUARD_RETURN(d->m_Session && d->m_Session->commsSessionController());
    Zelq::Utils::SharedPointer<Zelq::Contacts::Contacts> contacts = d->m_Session->contactsManager();
    Zelq::Contacts::ContactPtr own = contacts ? contacts->ownContact() : Zelq::Contacts::ContactPtr();
    d->m_Session->commsSessionController()->showContactCard(own.Ptr(), false);
}

void MainWindow::addContactsToGroupTriggered(int groupId)
{
    if (!d->m_ContactSelectionHandler)
        return;
    for (QObject* object : d->m_ContactSelectionHandler->getSelection())
        if (auto* contact = qobject_cast<Zelq::Contacts::IContact*>(object))
            contact->addToGroup(groupId);
}

void MainWindow::removeContactsFromGroupTriggered(int groupId)
{
    if (!d->m_ContactSelectionHandler)
        return;
    for (QObject* object : d->m_ContactSelectionHandler->getSelection())
        if (auto* contact = qobject_cast<Zelq::Contacts::IContact*>(object))
            contact->removeFromGroup(groupId);
}

// Removes the selected contacts from the contact list itself, not just from a group, after one
// question for all of them.
void MainWindow::removeContactsTriggered()
{
    auto* searchHandler = d->m_SearchManager
                              ? qobject_cast<Utils::ContactSelectionHandler*>(d->m_SearchManager->getSelectionHandler())
                              : nullptr;
    // The search's handler wins whenever there is one of this type, even with nothing selected in
    // it; the command then ends instead of turning to the window's own selection.
    Utils::ContactSelectionHandler* handler = searchHandler ? searchHandler : d->m_ContactSelectionHandler;
    const QList<QObject*> selected = handler ? handler->getSelectedContacts() : QList<QObject*>();
    if (selected.isEmpty())
        return;
    KWO_LOG(2) << "Selected count: " << selected.size();

    QString text;
    if (selected.size() == 1) {
        auto* contact = qobject_cast<Zelq::Contacts::IContact*>(selected.first());
        if (!contact) {
            KWO_LOG(3) << "Failed to cast as an IContact.";
            return;
        }
        QString name = contact->getDisplayName();
        // A name of 30 characters is shown whole; one of 31 keeps its first 30 and gets the dots.
        if (name.size() > kMaxNameInQuestion)
            name = name.left(kMaxNameInQuestion) + QStringLiteral("...");
        text = tr("Are you sure you want to remove %1 from your contact list?").arg(name);
    } else {
        text = tr("Are you sure you want to remove the selected contacts from your contact list?");
    }
    // The question runs its own event loop: contacts may go meanwhile.
    QList<QPointer<Zelq::Contacts::IContact>> contacts;
    // A QPointer turns null when its object is destroyed, so the loop after the question skips
    // contacts that went meanwhile. Keeping the plain pointers from the selection would leave them
    // dangling.
    for (QObject* object : selected)
        if (auto* contact = qobject_cast<Zelq::Contacts::IContact*>(object))
            contacts << contact;

    const int answer = Dialogs::MessageWindow::execQuestion(
        tr("Confirm Deletion"), text, true, d->m_ProvidersFactory && d->m_ProvidersFactory->isWindowAlwaysOnTop(),
        QDialogButtonBox::Yes | QDialogButtonBox::No, nullptr, QDialogButtonBox::No);
    if (answer != QDialog::Accepted)
        return;
    // Fetched only after the answer, since the session may have changed while the question was
    // open.
    Zelq::Utils::SharedPointer<Zelq::Contacts::Contacts> manager =
        session() ? session()->contactsManager() : Zelq::Utils::SharedPointer<Zelq::Contacts::Contacts>();
    GUARD_RETURN(manager);
    for (const QPointer<Zelq::Contacts::IContact>& contact : contacts)
        if (contact)
            manager->remove(Zelq::Contacts::ContactPtr(contact.data()));
}

void MainWindow::triggerDeleteAction(int key)
{
    // Backspace edits text elsewhere; it must not remove contacts.
    if (key == Qt::Key_Delete)
        removeContactsTriggered();
}

// Collects voicemail ids and shows a question without waiting for the answer. The deletion itself
// happens in deleteVoicemailsConfirmed once the box is accepted.
void MainWindow::deleteVoiceMails()
{
    QList<QObject*> selected;
    // While the search is active only its calls page counts: an empty selection there ends the
    // command, even if entries are selected in the timeline.
    if (d->m_SearchManager && d->m_SearchManager->isActive()) {
        Utils::Search::SearchPage* calls = d->m_SearchManager->getPage(Utils::Search::SearchPagesModel::Calls);
        GUARD_RETURN(calls);
        selected = calls->getSelectionHandler()->getSelection();
    } else if (d->m_TimelineSelectionHandler) {
        selected = d->m_TimelineSelectionHandler->getSelection();
    }
    // Only voicemail can be deleted; calls and chats in the selection are left alone.
    QStringList ids;
    for (QObject* object : qAsConst(selected)) {
        auto* entry = qobject_cast<Zelq::Models::TimelineEntry*>(object);
        if (entry && entry->getType() == Zelq::Models::TimelineEntry::VoiceMail)
            ids << entry->getId();
    }
    if (ids.isEmpty())
        return;

    // The wording follows the number of voicemails, not of selected entries: one voicemail and two
    // calls give the singular text.
    const QString text = ids.size() < 2 ? tr("Are you sure you want to delete this message?")
                                        : tr("Are you sure you want to delete these messages?");
    Dialogs::MessageWindow* box = Dialogs::MessageWindow::showQuestion(
        tr("Confirm Deletion"), text, d->m_ProvidersFactory && d->m_ProvidersFactory->isWindowAlwaysOnTop(),
        QDialogButtonBox::Yes | QDialogButtonBox::No, false, false);
    GUARD_RETURN(box);
    // The ids travel with the box because the selection can change before the answer. Each box has
    // its own list, so two open questions do not mix, and ids stay usable even if the entry
    // objects are gone. The property name must match the one read in deleteVoicemailsConfirmed.
    box->setProperty("entryIds", ids);
    CHECKED_CONNECT(box, &Dialogs::MessageWindow::messageAccepted, this, &MainWindow::deleteVoicemailsConfirmed);
}

void MainWindow::handleVoicemailDeleteKeyAction(int key)
{
    if (key == Qt::Key_Delete)
        deleteVoiceMails();
}

// Works only as a slot of the question box: sender() names the box whose ids are to be deleted and
// is null when the method is called directly, in which case nothing is deleted.
void MainWindow::deleteVoicemailsConfirmed()
{
    auto* box = qobject_cast<Dialogs::MessageWindow*>(sender());
    GUARD_RETURN(box);
    GUARD_RETURN(d->m_TimelineModel);
    for (const QString& id : box->property("entryIds").toStringList())
        d->m_TimelineModel->deleteVoiceMail(id);
}

void MainWindow::showNewTabButtonPopup(const QPoint& position)
{
    GUARD_RETURN(d->m_CreationViewSelection);
    // The position arrives in this window's coordinates, while the popup is placed in those of the
    // screen.
    const QPoint global = mapToGlobal(position);
    d->m_CreationViewSelection->showAt(global.x(), global.y());
}

void MainWindow::createNewPluvoConversationWithParticipants(const QList<Zelq::Contacts::ContactPtr>& participants,
                                                            const QString& spaceName)
{
    if (d->m_CommsWindowManager)
        d->m_CommsWindowManager->createUiDataForCreationUi(int(Models::CreationUiModes::NewPluvoSpace), participants,
                                                        spaceName);
}

} // namespace QML
