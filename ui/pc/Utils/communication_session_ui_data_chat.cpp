/*
 * Carries the chat side of a conversation's window: whether text or files may go out, and the
 * sending, editing and deleting of messages, the history and the preview of transferred files. The
 * objects it works on hang off the private data d, and since the session, its chat or the session
 * manager can be missing, they are tested before use. The two permission rules store no result;
 * they are worked out on each call, and connectChatInputRule links the signals of their parts to
 * the change notices that make the interface ask again. Outgoing attachments wait in a queue model
 * that sendMessage empties into the chat.
 */
#include "Utils/communication_session_ui_data_p.h"

#include "Dialogs/message_window.h"
#include "Models/Chat/message_model.h"
#include "Models/attachments_to_send_model.h"
#include "Utils/connect_check.h"
#include "Widgets/popup_window.h"
#include "libqml/window/window.h"

#include <Kwo/Core/Logging/Logger.h>
#include <Zelq/Actions/Provider.h>
#include <Zelq/Communications/ImSyncHandler.h>
#include <Zelq/Contacts/Contacts.h>
#include <Zelq/Contacts/IContact.h>
#include <Zelq/Controllers/CommsSessionController.h>
#include <Zelq/Controllers/ChatInterface.h>
#include <Zelq/Controllers/CommunicationSession.h>
#include <Zelq/Data/FTAdapter.h>
#include <Zelq/Sessions/SessionManagerBase.h>
#include <Zelq/Sessions/SubSession.h>
#include <Zelq/Sessions/XmppSession.h>
#include <Zelq/Setting/SettingKey.h>
#include <Zelq/Setting/Settings.h>
#include <Zelq/Utils/Path.h>

#include <QDir>
#include <QLabel>
#include <QPixmap>

namespace Utils {

namespace {
// Ask before deleting a chat history.
constexpr int kConfirmHistoryDeletion = 37;

using Zelq::Controllers::ChatInterface;

// Used where a message or an edit has no chat to go to, so the loss at least leaves a trace in the
// log.
void logNoChat()
{
    KWO_LOG(4) << "m_Session->getChatInterface()"
               << " failed. Returning from failed assertion";
}
} // namespace

// The first test covers what both kinds of session need, so the code below it can use the session,
// its chat and the manager unchecked. Without any of the three the answer is no.
bool CommunicationSessionUiData::isChatInputAllowed() const
{
    const Zelq::Controllers::CommunicationSession* session = d->m_Session;
    const Zelq::Sessions::SessionManagerBase* manager = d->m_SessionManager;
    if (!session || !session->getChatInterface() || !manager)
        return false;
    // A Pluvo session depends on the Pluvo connection alone: the Chat action, the XMPP state and
    // the room are not looked at.
    if (session->isPluvoSession())
        return manager->isPluvoConnected();
    // No provider gives no action, and no action counts as not allowed.
    const Zelq::Actions::Action* chat =
        d->m_ActionsProvider ? d->m_ActionsProvider->getActionById(Zelq::Actions::Action::Chat) : nullptr;
    const Zelq::Sessions::SubSession* xmpp = manager->xmppSession();
    const ChatInterface* conversationChat = session->getChatInterface();
    // Every part must hold. With the action enabled, XMPP connected and the room there, a
    // broadcast chat without reply permission still gives false, while an ordinary chat gives true
    // whatever its reply permission says.
    return chat && chat->isEnabled() && xmpp && xmpp->getState() == Zelq::Sessions::SubSession::Connected
           && conversationChat->roomExists()
           && (!conversationChat->isBroadcast() || conversationChat->isBroadcastReplyAllowed());
}

// Follows the SendFile action alone, so its change notice needs just one link in
// connectChatInputRule.
bool CommunicationSessionUiData::isSendFileAllowed() const
{
    const Zelq::Actions::Action* sendFile =
        d->m_ActionsProvider ? d->m_ActionsProvider->getActionById(Zelq::Actions::Action::SendFile) : nullptr;
    return sendFile && sendFile->isEnabled();
}

// Both rules read their parts afresh; a change of any part may change them.
void CommunicationSessionUiData::connectChatInputRule()
{
    if (d->m_Session) {
        // The room and broadcast parts are the current chat's; a new chat brings its own.
        auto followChat = [this] {
            // The links to the previous chat go first. Without this each change of session state
            // would add another pair for the same chat, and one change of the room would be
            // announced several times.
            for (const QMetaObject::Connection& connection : qAsConst(d->m_ChatRuleConnections))
                disconnect(connection);
            d->m_ChatRuleConnections.clear();
            ChatInterface* chat = d->m_Session ? d->m_Session->getChatInterface() : nullptr;
            if (!chat)
                return;
            // Kept in the list so that the next run can cut exactly these two and leave the links
            // to the session, the manager and the actions alone.
            d->m_ChatRuleConnections
                << CHECKED_CONNECT(chat, &ChatInterface::roomExistsChanged, this,
                                   &CommunicationSessionUiData::chatInputAllowedChanged)
                << CHECKED_CONNECT(chat, &ChatInterface::broadcastReplyAllowedChanged, this,
                                   &CommunicationSessionUiData::chatInputAllowedChanged);
        };
        // Run once by hand for the chat that exists already; later runs come with the session
        // state.
        followChat();
        CHECKED_CONNECT(d->m_Session, &Zelq::Controllers::CommunicationSession::sessionStateChanged, this,
                        followChat);
        // Connected after followChat, and Qt calls slots in the order of connection, so the links
        // already point at the current chat when listeners are told to read the rule again.
        CHECKED_CONNECT(d->m_Session, &Zelq::Controllers::CommunicationSession::sessionStateChanged, this,
                        &CommunicationSessionUiData::chatInputAllowedChanged);
    }
    // Covers the connection parts of the rule, which belong to the manager and not to the chat.
    if (d->m_SessionManager) {
        CHECKED_CONNECT(d->m_SessionManager, &Zelq::Sessions::SessionManagerBase::subSessionStateChanged, this,
                        &CommunicationSessionUiData::chatInputAllowedChanged);
    }
    Zelq::Actions::Action* chat =
        d->m_ActionsProvider ? d->m_ActionsProvider->getActionById(Zelq::Actions::Action::Chat) : nullptr;
    if (chat) {
        CHECKED_CONNECT(chat, &Zelq::Actions::Action::enabledChanged, this,
                        &CommunicationSessionUiData::chatInputAllowedChanged);
    }
    Zelq::Actions::Action* sendFile =
        d->m_ActionsProvider ? d->m_ActionsProvider->getActionById(Zelq::Actions::Action::SendFile) : nullptr;
    if (sendFile) {
        CHECKED_CONNECT(sendFile, &Zelq::Actions::Action::enabledChanged, this,
                        &CommunicationSessionUiData::sendFileAllowedChanged);
    }
}

// Message boxes opened from here take this value, so that a box does not end up behind a window
// that stays on top. Without a window it is false.
bool CommunicationSessionUiData::isShownOnTop() const
{
    QML::Window* window = getWindow();
    return window && window->isAlwaysOnTop();
}

void CommunicationSessionUiData::sendMessage(const QString& message, const QString& parentId)
{
    // The paths are copied out before the queue is cleared, since afterwards the model has no rows
    // to read. With no attachments the list is simply empty and the text goes alone.
    QStringList files;
    for (int row = 0; row < d->m_AttachmentsToSendModel->rowCount(); ++row)
        files << d->m_AttachmentsToSendModel
                     ->data(d->m_AttachmentsToSendModel->index(row), Zelq::Models::AttachmentsToSendModel::AbsoluteFilePathRole)
                     .toString();
    // The queue belongs to this message even when it cannot go out.
    d->m_AttachmentsToSendModel->clear();

    ChatInterface* chat = d->m_Session ? d->m_Session->getChatInterface() : nullptr;
    if (!chat) {
        logNoChat();
        return;
    }
    chat->send(message, files, parentId);
}

// The attachment queue stays as it is: files waiting there belong to the next new message, not to
// an edit.
void CommunicationSessionUiData::editMessage(const QString& message, const QString& messageId)
{
    ChatInterface* chat = d->m_Session ? d->m_Session->getChatInterface() : nullptr;
    if (!chat) {
        logNoChat();
        return;
    }
    chat->edit(message, messageId);
}

void CommunicationSessionUiData::clearAttachmentsToSendModel() { d->m_AttachmentsToSendModel->clear(); }

QUrl CommunicationSessionUiData::getHomePath() const { return QUrl::fromLocalFile(QDir::homePath()); }

QUrl CommunicationSessionUiData::getAttachmentDownloadFolder() const
{
    return QUrl::fromLocalFile(Zelq::Utils::Path::writableDownloadsPath());
}

// Files sent are looked for under the documents folder, files received under the downloads folder.
QUrl CommunicationSessionUiData::getAttachmentSentFolder() const
{
    return QUrl::fromLocalFile(Zelq::Utils::Path::writableDocumentsPath());
}

bool CommunicationSessionUiData::isLastItemIncomingFileTransfer() const
{
    return d->m_MessageModel && d->m_MessageModel->isLastItemIncomingFileTransfer();
}

// Has two ways to the same end: with the question switched off it calls deleteChatHistoryAccepted
// directly, otherwise the box calls it later through its signal. In the second case nothing has
// been deleted yet when this method returns.
void CommunicationSessionUiData::deleteChatHistory()
{
    KWO_LOG(2) << "Deleting chat history for communication: " << getTitle();
    // The default is true, so a user who never stored a choice is asked.
    const bool ask = Zelq::Setting::Settings(0, d->m_SessionManager ? d->m_SessionManager->userLocalData() : nullptr)
                         .value(Zelq::Setting::SettingKey(Zelq::Setting::UserKey(kConfirmHistoryDeletion)), true)
                         .toBool();
    if (!ask) {
        deleteChatHistoryAccepted(true, true);
        return;
    }
    Dialogs::MessageWindow* box = Dialogs::MessageWindow::showQuestion(
        tr("Confirm Removal"), tr("Are you sure you want to delete the chat history?"), isShownOnTop(),
        QDialogButtonBox::Yes | QDialogButtonBox::No, true, false);
    CHECKED_CONNECT(box, &Dialogs::MessageWindow::accepted, this,
                    &CommunicationSessionUiData::deleteChatHistoryAccepted);
}

// The stored false is what makes deleteChatHistory skip its question the next time.
void CommunicationSessionUiData::deleteChatHistoryAccepted(bool accepted, bool dontAskAgain)
{
    if (accepted) {
        if (Zelq::Communications::ImSyncHandler* sync = d->m_SessionManager ? d->m_SessionManager->getImSyncHandler() : nullptr)
            sync->fetchChatHistory();
        if (d->m_MessageModel)
            d->m_MessageModel->deleteHistory();
    }
    if (dontAskAgain)
        Zelq::Setting::Settings(0, d->m_SessionManager ? d->m_SessionManager->userLocalData() : nullptr)
            .setValue(Zelq::Setting::SettingKey(Zelq::Setting::UserKey(kConfirmHistoryDeletion)), false);
}

// Groups and Pluvo sessions get the file dialog at once. In other sessions the chat is asked
// first, and without a chat nothing happens.
void CommunicationSessionUiData::sendFile()
{
    if (!d->m_Session)
        return;
    if (d->m_Session->isGroup() || d->m_Session->isPluvoSession()) {
        emit openFileSelectionDialog();
        return;
    }
    // The dialog opens once the peer's client says it takes files (fileTransferSupportConfirmed).
    if (ChatInterface* chat = d->m_Session->getChatInterface())
        chat->requestFileTransfer();
}

void CommunicationSessionUiData::startChatFromGuid(const QString& guid)
{
    Zelq::Controllers::CommsSessionController* controller =
        d->m_SessionManager ? d->m_SessionManager->commsSessionController() : nullptr;
    GUARD_RETURN(controller);
    controller->createPluvoChat(guid, QString(), false);
}

void CommunicationSessionUiData::showParticipantMouseOverFromGuid(const QString& guid)
{
    Zelq::Contacts::Contacts* contacts = d->m_SessionManager ? d->m_SessionManager->contactsManager().Ptr() : nullptr;
    GUARD_RETURN(contacts);
    // The variant below carries a bare pointer; this shared pointer holds the contact until the
    // call has returned.
    Zelq::Utils::SharedPointer<Zelq::Contacts::IContact> contact =
        contacts->getContactByProperty(Zelq::Contacts::Properties::PluvoGuid, guid);
    if (!contact) {
        KWO_LOG(3) << "no contact for the mentioned " << guid;
        return;
    }
    showParticipantMouseOver(QVariant::fromValue<QObject*>(contact.Ptr()), true);
}

// Loads the picture first and touches the window only when that worked, so a failed load leaves a
// preview already open as it was.
void CommunicationSessionUiData::showAttachmentPreviewClicked(QObject* transfer)
{
    auto* ft = qobject_cast<Zelq::Data::FTAdapter*>(transfer);
    GUARD_RETURN(ft);
    // The service's picture of the file, never the file itself.
    const QUrl source = ft->getPreviewSource();
    // QPixmap reads resources by a colon path, not by URL: qrc:/img/a.png becomes :/img/a.png. A
    // URL that is neither qrc nor a local file gives an empty path and ends at the test below.
    const QString path = source.scheme() == QLatin1String("qrc") ? QLatin1Char(':') + source.path()
                                                                  : source.toLocalFile();
    QPixmap picture;
    if (path.isEmpty() || !picture.load(path)) {
        KWO_LOG(3) << "no preview picture for transfer " << ft->getId();
        return;
    }
    // A small window: the picture at most 480 x 360.
    constexpr int kMaxWidth = 480;
    constexpr int kMaxHeight = 360;
    // Shrinks only and keeps the proportions: 1920 x 1080 becomes 480 x 270, 600 x 1200 becomes
    // 180 x 360, and 200 x 100 stays as it is.
    if (picture.width() > kMaxWidth || picture.height() > kMaxHeight)
        picture = picture.scaled(kMaxWidth, kMaxHeight, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    // One window serves all previews of this conversation; a new one is made only when none is
    // left.
    auto* window = qobject_cast<PopupWindow*>(d->m_AttachmentPreview.data());
    if (!window) {
        window = new PopupWindow(false, true);
        window->setObjectName(QStringLiteral("attachmentPreview"));
        d->m_AttachmentPreview = window;
        // The window closes with the conversation.
        CHECKED_CONNECT(this, &QObject::destroyed, window, &QWidget::close);
    }
    // Must be looked up before the new label goes in, because both carry the same name. In a new
    // window there is none, and deleting null does nothing.
    QLabel* shown = window->findChild<QLabel*>(QStringLiteral("attachmentPreviewPicture"));
    auto* label = new QLabel;
    label->setObjectName(QStringLiteral("attachmentPreviewPicture"));
    label->setAlignment(Qt::AlignCenter);
    label->setPixmap(picture);
    window->setContent(label);
    // The window keeps what it was given: the picture shown before goes here.
    delete shown;
    window->setPopupTitle(ft->getFileName());
    window->showAndActivate();
}

void CommunicationSessionUiData::deletePluvoMessage(const QString& messageId)
{
    ChatInterface* chat = d->m_Session ? d->m_Session->getChatInterface() : nullptr;
    GUARD_RETURN(chat);
    chat->deleteMessage(messageId);
}

} // namespace Utils
