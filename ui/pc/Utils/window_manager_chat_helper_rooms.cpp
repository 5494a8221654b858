// Group-chat rooms: one configuration dialog per room, password prompts and error boxes.
#include "Utils/window_manager_chat_helper.h"

#include "Dialogs/configure_room.h"
#include "Dialogs/delete_room_dialog.h"
#include "Dialogs/message_window.h"
#include "Providers/factory.h"
#include "Utils/connect_check.h"
#include "Widgets/Conference/xmpp_password_dialog.h"

#include <Kwo/Core/Logging/Logger.h>
#include <Zelq/Configuration/Config.h>
#include <Zelq/Configuration/ConfigKey.h>
#include <Zelq/Controllers/XmppChat.h>
#include <Zelq/Controllers/XmppChatController.h>
#include <Zelq/MyRoom/Controller.h>
#include <Zelq/Services/Xmpp/XmppJidValidator.h>
#include <Zelq/Sessions/SessionManagerBase.h>
#include <Zelq/Sessions/XmppSession.h>
#include <Zelq/Setting/Settings.h>

namespace Utils {

namespace {
using Zelq::Controllers::XmppChatController;
} // namespace

// Without a factory the boxes open as ordinary windows.
bool WindowManagerChatHelper::alwaysOnTop() const { return m_Factory && m_Factory->isWindowAlwaysOnTop(); }

// value() returns null for a room without a dialog and, unlike the non-const operator[], adds no
// entry for it.
Dialogs::ConfigureRoom* WindowManagerChatHelper::getConfigureRoomDialog(const QString& roomJid) const
{
    return m_ConfigureRoomDialogs.value(roomJid);
}

// Decides what a received configuration form leads to: a notice for personal rooms, the dialog
// already open for that room, nothing, or a new dialog in create or edit mode. The new dialog is
// entered in the hash under the room's jid and leaves it through roomConfigDestroyed.
void WindowManagerChatHelper::xmppRoomConfigReceived(const QString& roomJid, const QXmppDataForm& configuration,
                                                     Zelq::Controllers::XmppChat* chat)
{
    Zelq::MyRoom::Controller* myRoom = m_Session ? m_Session->myroomController() : nullptr;
    // Tested first, so that a personal room never reaches the configuration dialog. The user is
    // told that the room cannot be joined, and the chat, if there is one, is closed.
    if (myRoom && myRoom->isMyRoomChat(roomJid)) {
        Dialogs::MessageWindow::showInformation(
            tr("Unable to Join"),
            tr("It seems the room you have selected has not been configured. We are sorry for the inconvenience."),
            alwaysOnTop(), 0, QDialogButtonBox::Ok, false, true);
        if (chat)
            chat->close();
        return;
    }
    // A second form for the same room only brings the open dialog to the front. The new form is
    // not passed on, so what the user has already entered is not replaced by it.
    if (Dialogs::ConfigureRoom* open = m_ConfigureRoomDialogs.value(roomJid)) {
        open->showAndActivate();
        return;
    }
    if (Zelq::Services::Xmpp::XmppJidValidator::getRoomType(roomJid, nullptr) == 1)
        return;
    // Without a chat the dialog opens in edit mode, so the create branch below can use the chat
    // pointer without another test.
    const bool createMode = chat && chat->state() == Zelq::Controllers::XmppChat::KCreateMode;
    Zelq::Configuration::Config* config = m_Session ? m_Session->config() : nullptr;
    const int historyLength = config ? config->value(Zelq::Configuration::KRoomHistoryLength).toInt() : 0;
    auto* dialog = new Dialogs::ConfigureRoom(roomJid, configuration, createMode, historyLength, m_Contacts, nullptr);
    if (Zelq::Sessions::XmppSession* xmpp = m_Session ? m_Session->xmppSession() : nullptr)
        CHECKED_CONNECT(xmpp, &Zelq::Sessions::SubSession::stateChanged, dialog,
                        &Dialogs::ConfigureRoom::onXmppSessionStateChanged);
    CHECKED_CONNECT(dialog, &Dialogs::ConfigureRoom::roomConfigAccepted, this,
                    &WindowManagerChatHelper::roomConfigAccepted);
    // Keeps the hash free of dangling pointers: without this connection the next form for the room
    // would activate a deleted dialog.
    CHECKED_CONNECT(dialog, &QObject::destroyed, this, &WindowManagerChatHelper::roomConfigDestroyed);
    XmppChatController* rooms = m_Session ? m_Session->xmppChatController() : nullptr;
    // Cancelling the creation of a room closes its chat, while cancelling an edit leaves the chat
    // open. Members are requested only for an existing room, and the reply arrives in
    // onMemberListReceived.
    if (createMode) {
        CHECKED_CONNECT(dialog, &Dialogs::ConfigureRoom::roomConfigCanceled, chat,
                        &Zelq::Controllers::ChatInterface::close);
    } else if (rooms) {
        rooms->requestRoomMembers(roomJid);
        CHECKED_CONNECT(dialog, &Dialogs::ConfigureRoom::removeParticipants, rooms,
                        &XmppChatController::removeParticipantsFromChat);
    }
    // From here on getConfigureRoomDialog and onMemberListReceived can find the dialog.
    m_ConfigureRoomDialogs.insert(roomJid, dialog);
    dialog->showAndActivate();
}

// Sends the form on for new and existing rooms alike, through the roomConfigured connection made
// in Initialize. Only a newly created room is announced as well, and only after its configuration
// has been sent.
void WindowManagerChatHelper::roomConfigAccepted(const QString& jid, const QXmppDataForm& configuration,
                                                 bool createMode)
{
    emit roomConfigured(jid, configuration);
    if (createMode)
        emit projectRoomCreated();
}

// Searches by address because destroyed delivers a bare QObject whose ConfigureRoom part is
// already gone: no jid can be read from it, and the pointer must only be compared. Leaving right
// after erase() matters, as the iterator is no longer valid then; each dialog is entered once, so
// one removal is enough.
void WindowManagerChatHelper::roomConfigDestroyed(QObject* dialog)
{
    for (auto it = m_ConfigureRoomDialogs.begin(); it != m_ConfigureRoomDialogs.end(); ++it) {
        if (it.value() == dialog) {
            m_ConfigureRoomDialogs.erase(it);
            return;
        }
    }
}

// The dialog can be closed before the reply arrives; the list is then logged and dropped.
void WindowManagerChatHelper::onMemberListReceived(const QString& roomJid, const QStringList& members)
{
    Dialogs::ConfigureRoom* dialog = m_ConfigureRoomDialogs.value(roomJid);
    if (!dialog) {
        KWO_LOG(3) << "Received member list for room without config window: " << roomJid;
        return;
    }
    dialog->addRoomMembers(members);
}

// Both password errors open a prompt, whose answer travels through the helper's signals to the
// room controller. The members-only and banned cases only inform the user, and any other error
// passes without a box.
void WindowManagerChatHelper::handleAuthFailError(const QString& roomJid,
                                                  Zelq::Controllers::ChatError::ChatRoomJoinError error)
{
    using Zelq::Controllers::ChatError;
    switch (error) {
    case ChatError::PasswordRequired:
    case ChatError::IncorrectPassword: {
        // The two password errors share this branch, so the dialog is given the error itself to
        // tell them apart.
        auto* prompt = new Widgets::Conference::XmppPasswordDialog(roomJid, error, false);
        CHECKED_CONNECT(prompt, &Widgets::Conference::XmppPasswordDialog::passwordEnterCanceled, this,
                        &WindowManagerChatHelper::passwordEnterCanceled);
        CHECKED_CONNECT(prompt, &Widgets::Conference::XmppPasswordDialog::passwordEntered, this,
                        &WindowManagerChatHelper::passwordEntered);
        prompt->showAndActivate();
        return;
    }
    case ChatError::MembersOnly:
        // The second argument of tr() is never shown. Qt uses it with the source text to find the
        // translation, so editing either one loses the translated text until the translation files
        // follow.
        Dialogs::MessageWindow::showWarning(
            tr("Private Room", "ERROR TITLE for Private Room"),
            tr("This private room is restricted to members only. Since you are not a member of this room, you are "
               "not able to join.",
               "ERROR DESCRIPTION This private room is restricted to members only. Since you are not a member of "
               "this room, you are not able to join."),
            alwaysOnTop(), QDialogButtonBox::Ok);
        return;
    case ChatError::Banned:
        Dialogs::MessageWindow::showWarning(
            tr("Error joining room", "ERROR TITLE for Error joining room"),
            tr("You are banned from the room and cannot join",
               "ERROR DESCRIPTION You are banned from the room and cannot join"),
            alwaysOnTop(), QDialogButtonBox::Ok);
        return;
    default:
        return;
    }
}

// Ends in destroyRoom with or without the question; a failure comes back through
// roomDestructionFailed.
void WindowManagerChatHelper::deleteRoom(const QString& roomJid, const QString& roomName)
{
    XmppChatController* rooms = m_Session ? m_Session->xmppChatController() : nullptr;
    if (!rooms)
        return;
    // The session needs no test of its own here, since a room controller can only have come from
    // one. The default of true means that a user who never touched the setting is asked.
    const bool ask = Zelq::Setting::Settings(0, m_Session->userLocalData())
                         .value(Zelq::Setting::SettingKey(Zelq::Setting::AskBeforeDeletingRoom), true)
                         .toBool();
    if (!ask) {
        rooms->destroyRoom(roomJid);
        return;
    }
    auto* dialog = new Dialogs::DeleteRoomDialog(roomJid, roomName, m_Session, nullptr);
    // The dialog talks straight to the controller, so nothing is deleted unless it is accepted,
    // and the connection ends with whichever of the two goes first.
    CHECKED_CONNECT(dialog, &Dialogs::DeleteRoomDialog::accepted, rooms, &XmppChatController::destroyRoom);
    dialog->showAndActivate();
}

// Ties the box to the helper through the destroyed signal. As the box is the receiver, closing it
// by hand first simply ends the connection.
void WindowManagerChatHelper::showOwnedCritical(const QString& title, const QString& text)
{
    Dialogs::MessageWindow* box = Dialogs::MessageWindow::showCritical(title, text, alwaysOnTop(), QDialogButtonBox::Ok);
    if (box)
        CHECKED_CONNECT(this, &QObject::destroyed, box, &QWidget::close);
}

// Called by the room controller's signal, connected in Initialize. The slot receives no room, so
// the text cannot name one.
void WindowManagerChatHelper::roomDestructionFailed()
{
    showOwnedCritical(tr("Error Deleting Room", "ERROR TITLE for Error Deleting Room"),
                      tr("You are not the owner of this room. Only the owner can delete the room.",
                         "ERROR DESCRIPTION You are not the owner of this room. Only the owner can delete the room."));
}

void WindowManagerChatHelper::roomConfigurationForbidden()
{
    showOwnedCritical(tr("Error Editing Room", "ERROR TITLE for Error Editing Room"),
                      tr("You are not the owner of this room. Only the owner can edit the room.",
                         "ERROR DESCRIPTION You are not the owner of this room. Only the owner can edit the room."));
}

// The names are filled in after translation, so a translation may place %1 where it likes. Two
// names give two lines below the sentence.
void WindowManagerChatHelper::failedToAddContacts(const QStringList& contactNames)
{
    showOwnedCritical(tr("Error adding people", "ERROR TITLE for Error adding people"),
                      tr("Unable to add the following people to the session because they have no IM address:\n%1",
                         "ERROR DESCRIPTION Unable to add the following people to the session because they have "
                         "no IM address:\n%1")
                          .arg(contactNames.join(QLatin1Char('\n'))));
}

// Connected once per chat in setChatInComWin, so one failure opens one box. Unlike the critical
// boxes above, this one is not tied to the life of the helper.
void WindowManagerChatHelper::onMessageSendingFailed()
{
    Dialogs::MessageWindow::showWarning(
        tr("Error Sending Message", "ERROR TITLE for Error Sending Message"),
        tr("Your message could not be sent due to a network issue. Because of this some chat messages might not be "
           "visible in the history.",
           "ERROR DESCRIPTION Your message could not be sent due to a network issue. Because of this some chat "
           "messages might not be visible in the history."),
        alwaysOnTop(), QDialogButtonBox::Ok);
}

} // namespace Utils
