/*
 * Keeps the view state of one conversation and serves it to the UI: side panes, call pickers,
 * video layout, contact card mode and message models, with the data held in the private object d.
 * Many setters share one shape: return when nothing changes, store the value, then emit, so a slot
 * that reads back sees the new value. Opening the info pane or the right-pane chat closes the
 * other and hides Vesto. Self-view position, pane width and the room information choice are also
 * written to settings. A new message model is connected first and then wrapped in two sorted
 * models.
 */
#include "Utils/communication_session_ui_data_p.h"
#include "Utils/communication_session_ui_helper.h"

#include "Models/Chat/message_model.h"
#include "Models/Chat/sorted_message_model.h"
#include "Utils/connect_check.h"
#include "Utils/contact_card_data.h"

#include <Kwo/Core/Logging/Logger.h>
#include <Zelq/Controllers/ChatInterface.h>
#include <Zelq/Controllers/CommunicationSession.h>
#include <Zelq/Sessions/SessionManagerBase.h>
#include <Zelq/Setting/SettingKey.h>
#include <Zelq/Setting/Settings.h>

namespace Utils {

namespace {
constexpr int kRoomInfoPaneSetting = 65;
constexpr int kPropertiesSelfviewSetting = 85;
constexpr int kPropertiesRightPaneWidthSetting = 11;
} // namespace

// The setting holds both coordinates as one text, so "0.25,0.5" comes back as the point (0.25,
// 0.5). With nothing stored, the default text yields (1, 1).
QPointF CommunicationSessionUiData::getSelfviewPipLocation() const
{
    const QString text = Zelq::Setting::Settings(0, d->m_SessionManager ? d->m_SessionManager->userLocalData() : nullptr)
                             .value(Zelq::Setting::SettingKey(0, kPropertiesSelfviewSetting), QStringLiteral("1.0,1.0"))
                             .toString();
    if (text.isEmpty())
        return QPointF();
    const QStringList parts = text.split(QLatin1Char(','));
    // Exactly two parts are needed before at(0) and at(1) are read; "1,2,3" gives three, is logged
    // and ends as a null point. An empty text ends the same way above, but without a log entry.
    if (parts.size() != 2) {
        KWO_LOG(4) << "locationList.size( ) == 2" << " failed";
        return QPointF();
    }
    return QPointF(parts.at(0).toDouble(), parts.at(1).toDouble());
}

void CommunicationSessionUiData::setSelfviewPipLocation(const QPointF& location)
{
    Zelq::Setting::Settings settings(0, d->m_SessionManager ? d->m_SessionManager->userLocalData() : nullptr);
    const Zelq::Setting::SettingKey key(0, kPropertiesSelfviewSetting);
    // Six significant digits are kept, so 0.123456789 is stored as 0.123457, and a move too small
    // to alter those digits writes nothing. Plain %1 formats with a decimal point whatever the
    // locale, which keeps the comma free as the separator for getSelfviewPipLocation().
    const QString text = QStringLiteral("%1,%2").arg(location.x(), 0, 'g', 6).arg(location.y(), 0, 'g', 6);
    if (text == settings.value(key, QStringLiteral("1.0,1.0")).toString())
        return;
    // The settings notifier reports the write as selfviewPipLocationChanged.
    settings.setValue(key, text);
}

void CommunicationSessionUiData::setRightPaneWidth(int width)
{
    if (width == d->m_RightPaneWidth)
        return;
    d->m_RightPaneWidth = width;
    emit rightPaneWidthChanged(width);
    // Written after the signal, so directly connected slots run before the setting is updated.
    // Unlike the self-view and info pane settings, this one is opened without the session
    // manager's user data.
    Zelq::Setting::Settings(1).setValue(Zelq::Setting::SettingKey(1, kPropertiesRightPaneWidthSetting), width);
}

// With save false only the pane changes; the stored choice stays as it was.
void CommunicationSessionUiData::setInfoPaneView(CommsUIDefs::InfoPaneView view, bool save)
{
    if (view == d->m_InfoPaneView)
        return;
    d->m_InfoPaneView = view;
    emit infoPaneViewChanged(view);
    // The stored value is a yes or no for room information: RoomInfo writes true, while VCard and
    // None write false. A personal room is left out, and openInitialInfoPane() does not depend on
    // the setting for one.
    if (save && !(d->m_Session && d->m_Session->isMyRoomSession()))
        Zelq::Setting::Settings(0, d->m_SessionManager ? d->m_SessionManager->userLocalData() : nullptr)
            .setValue(Zelq::Setting::SettingKey(0, kRoomInfoPaneSetting), view == CommsUIDefs::RoomInfo);
    // An open view takes the place of Vesto and the chat. The chat setter is called with false,
    // which does not lead back here, so the two setters cannot loop. Closing with None leaves the
    // other panes alone.
    if (view != CommsUIDefs::None) {
        setVestoVisibleProperty(false);
        setRightPaneChatVisible(false);
    }
}

void CommunicationSessionUiData::setRightPaneChatVisible(bool visible)
{
    if (visible == d->m_RightPaneChatVisible)
        return;
    d->m_RightPaneChatVisible = visible;
    emit rightPaneChatVisibleChanged(visible);
    // Showing the chat closes the info pane through None, which skips the branch that would hide
    // the chat again. As save is true, an open RoomInfo is also recorded as switched off, outside
    // a personal room; with the pane already closed nothing is written.
    if (visible) {
        setVestoVisibleProperty(false);
        setInfoPaneView(CommsUIDefs::None, true);
    }
}

void CommunicationSessionUiData::setVestoVisibleProperty(bool visible) { setVestoVisible(visible, true); }

void CommunicationSessionUiData::setShowOwnVideo(bool show)
{
    if (show == d->m_ShowOwnVideo)
        return;
    // The local video state must not outlast own video being shown, so the state moves to remote
    // video first. Slots on commsUIStateChanged therefore still read the old getShowOwnVideo().
    if (!show && d->m_CommsUIState == CommsUIDefs::CommsLocalVideo)
        setCommsUIState(CommsUIDefs::CommsRemoteVideo);
    d->m_ShowOwnVideo = show;
    emit showOwnVideoChanged();
}

void CommunicationSessionUiData::setPreviewing(bool previewing)
{
    if (previewing == d->m_Previewing)
        return;
    d->m_Previewing = previewing;
    emit previewingChanged(previewing);
}

// Shared by the three pickers so that opening one closes the other two. The flags come in as
// references to fields of d and the signals as member pointers, so a caller must pair each flag
// with its own signal; a mix-up would still compile.
void CommunicationSessionUiData::writePickers(bool& own, void (CommunicationSessionUiData::*ownSignal)(),
                                              bool& first, void (CommunicationSessionUiData::*firstSignal)(),
                                              bool& second, void (CommunicationSessionUiData::*secondSignal)(),
                                              bool visible)
{
    if (visible == own)
        return;
    own = visible;
    // Closing a picker leaves the other two untouched. If transfer is open and add-participants is
    // opened, own turns true, transfer turns false and signals, park is skipped as already closed,
    // and the add-participants signal comes last, after both others are cleared.
    if (visible) {
        if (first) {
            first = false;
            emit(this->*firstSignal)();
        }
        if (second) {
            second = false;
            emit(this->*secondSignal)();
        }
    }
    emit(this->*ownSignal)();
}

void CommunicationSessionUiData::setAddParticipantsVisible(bool visible)
{
    writePickers(d->m_AddParticipantsVisible, &CommunicationSessionUiData::addParticipantsVisibleChanged,
                 d->m_CallTransferVisible, &CommunicationSessionUiData::callTransferVisibleChanged, d->m_CallParkVisible,
                 &CommunicationSessionUiData::callParkVisibleChanged, visible);
}

void CommunicationSessionUiData::setCallTransferVisible(bool visible)
{
    writePickers(d->m_CallTransferVisible, &CommunicationSessionUiData::callTransferVisibleChanged,
                 d->m_AddParticipantsVisible, &CommunicationSessionUiData::addParticipantsVisibleChanged,
                 d->m_CallParkVisible, &CommunicationSessionUiData::callParkVisibleChanged, visible);
}

void CommunicationSessionUiData::setCallParkVisible(bool visible)
{
    writePickers(d->m_CallParkVisible, &CommunicationSessionUiData::callParkVisibleChanged, d->m_CallTransferVisible,
                 &CommunicationSessionUiData::callTransferVisibleChanged, d->m_AddParticipantsVisible,
                 &CommunicationSessionUiData::addParticipantsVisibleChanged, visible);
}

void CommunicationSessionUiData::setUiVisible(bool visible)
{
    if (visible == d->m_UiVisible)
        return;
    d->m_UiVisible = visible;
    emit uiVisibleChanged(visible);
}

void CommunicationSessionUiData::setDialpadVisible(bool visible)
{
    if (visible == d->m_DialpadVisible)
        return;
    d->m_DialpadVisible = visible;
    emit dialpadVisibleChanged(visible);
}

void CommunicationSessionUiData::setShareDialogVisible(bool visible)
{
    if (visible == d->m_ShareDialogVisible)
        return;
    d->m_ShareDialogVisible = visible;
    emit shareDialogVisibleChanged(visible);
}

void CommunicationSessionUiData::setCommsUIState(CommsUIDefs::CommsUIState state)
{
    if (state == d->m_CommsUIState)
        return;
    d->m_CommsUIState = state;
    emit commsUIStateChanged();
}

void CommunicationSessionUiData::setUncheckedIncomingShare(bool unchecked)
{
    if (unchecked == d->m_UncheckedIncomingShare)
        return;
    d->m_UncheckedIncomingShare = unchecked;
    emit uncheckedIncomingShareChanged(unchecked);
}

void CommunicationSessionUiData::setHoveredMessageId(const QString& id)
{
    if (id == d->m_HoveredMessageId)
        return;
    d->m_HoveredMessageId = id;
    emit hoveredMessageIdChanged();
}

void CommunicationSessionUiData::handleShareChanged(bool shareStarted) { emit shareStateChanged(shareStarted); }

void CommunicationSessionUiData::setContactCardMode(int mode)
{
    GUARD_RETURN(d->m_ContactCardData);
    d->m_ContactCardData->setMode(mode);
    // Without a session this is false, so the window is still asked to show, though the card pane
    // is not opened.
    const bool group = d->m_Session && d->m_Session->isGroup();
    if (mode != 0 && !group) {
        if (d->m_Session && d->m_Session->getState() != 0)
            setInfoPaneView(CommsUIDefs::VCard, true);
        emit showAndActivateWindow(false);
        if (mode == 2 && !isOwnContactCard())
            setTitle(tr("New Contact"));
    }
    // Mode 0 returns to room information only if the card is what the pane shows; a closed pane
    // stays closed. This also records room information as switched on, outside a personal room.
    if (d->m_InfoPaneView == CommsUIDefs::VCard && mode == 0)
        setInfoPaneView(CommsUIDefs::RoomInfo, true);
}

bool CommunicationSessionUiData::isRoomInfoPaneSettingOn() const
{
    auto* helper = qobject_cast<CommunicationSessionUiHelper*>(getCommsSessionUiHelper());
    return helper && helper->isRoomInfoPaneSettingOn();
}

// Step 17 of construction: a group's room information opens without touching the setting.
void CommunicationSessionUiData::openInitialInfoPane()
{
    if (!d->m_Session || !d->m_Session->isGroup() || d->m_Session->isCrossLaunchSession())
        return;
    // Having no helper at all counts as on here, so it is tested before isRoomInfoPaneSettingOn(),
    // which would answer false.
    const bool roomInfo = !getCommsSessionUiHelper() || isRoomInfoPaneSettingOn() || d->m_Session->isMyRoomSession();
    setInfoPaneView(roomInfo ? CommsUIDefs::RoomInfo : CommsUIDefs::None, false);
}

void CommunicationSessionUiData::setMessageModel(Models::Chat::MessageModel* model)
{
    // Must come before the delete: handed the current model again, the code below would destroy it
    // and then go on using it.
    if (model == d->m_MessageModel)
        return;
    // This object owns the model it is given, so a replaced one is destroyed here, and its
    // connections go with it.
    delete d->m_MessageModel.data();
    d->m_MessageModel = model;
    if (!model)
        return;
    CHECKED_CONNECT(model, &Models::Chat::MessageModel::incomingMessage, this,
                    &CommunicationSessionUiData::onIncomingMessage);
    CHECKED_CONNECT(model, &Models::Chat::MessageModel::incomingFTMessage, this,
                    &CommunicationSessionUiData::onIncomingMessage);
    if (d->m_Session && !d->m_Session->isMyRoomSession())
        CHECKED_CONNECT(this, &CommunicationSessionUiData::videoCallDowngraded, model,
                        &Models::Chat::MessageModel::onVideoCallDowngraded);
    if (Zelq::Controllers::ChatInterface* chat = d->m_Session ? d->m_Session->getChatInterface() : nullptr)
        CHECKED_CONNECT(chat, &Zelq::Controllers::ChatInterface::noResourcesSupportingFileTransferFound, model,
                        &Models::Chat::MessageModel::onNoResourcesSupportingFileTransferFound);
    // Comes last, so the new model is fully connected before messageModelChanged lets views reach
    // it.
    makeSortedMessageModels();
}

void CommunicationSessionUiData::makeSortedMessageModels()
{
    delete d->m_SortedMessageModel.data();
    d->m_SortedMessageModel = new Models::Chat::SortedMessageModel(this);
    d->m_SortedMessageModel->setSourceModel(d->m_MessageModel);
    d->m_SortedMessageModel->sort(0, Qt::AscendingOrder);
    // The signal carries the sorted model, not the raw one from getMessageModel(). The thread
    // model is replaced only after this, so a slot here still gets the former one from
    // getMessageThreadModel().
    emit messageModelChanged(d->m_SortedMessageModel);
    delete d->m_MessageThreadModel.data();
    d->m_MessageThreadModel = new Models::Chat::SortedMessageModel(this);
    d->m_MessageThreadModel->setSourceModel(d->m_MessageModel);
    d->m_MessageThreadModel->sort(0, Qt::AscendingOrder);
    emit messageThreadModelChanged(d->m_MessageThreadModel);
}

Models::Chat::MessageModel* CommunicationSessionUiData::getMessageModel() const { return d->m_MessageModel; }

QObject* CommunicationSessionUiData::getSortedMessageModel() const { return d->m_SortedMessageModel; }

QObject* CommunicationSessionUiData::getMessageThreadModel() const { return d->m_MessageThreadModel; }

// Plain reads of the conversation's data.
Zelq::Actions::Provider* CommunicationSessionUiData::getActionsProvider() const { return d->m_ActionsProvider; }
Zelq::Actions::Provider* CommunicationSessionUiData::getContactActionsProvider() const { return d->m_ContactActionsProvider; }
Actions::CommunicationsWindowMenuActions* CommunicationSessionUiData::getMenuActions() const { return d->m_MenuActions; }
MenuBarHandler* CommunicationSessionUiData::getMenuBarHandler() const { return d->m_MenuBarHandler; }
CallSettingsToolbarHelper* CommunicationSessionUiData::getCallSettingsToolbarHelper() const { return d->m_CallSettingsToolbarHelper; }
TextFieldActionsHandler* CommunicationSessionUiData::getTextFieldActionsHandler() const { return d->m_TextFieldActionsHandler; }
QObject* CommunicationSessionUiData::getConfigXml() const { return d->m_ConfigXml; }
QString CommunicationSessionUiData::getMyExtension() const { return d->m_MyExtension; }
QObject* CommunicationSessionUiData::getMyRoomInvitationMenuModel() const { return d->m_InvitationMenuModel; }
QString CommunicationSessionUiData::getBrixError() const { return d->m_BrixError; }
int CommunicationSessionUiData::getRightPaneWidth() const { return d->m_RightPaneWidth; }
bool CommunicationSessionUiData::isRightPaneChatVisible() const { return d->m_RightPaneChatVisible; }
CommsUIDefs::InfoPaneView CommunicationSessionUiData::getInfoPaneView() const { return d->m_InfoPaneView; }
bool CommunicationSessionUiData::isVestoEnabled() const { return d->m_VestoEnabled; }
bool CommunicationSessionUiData::isVestoVisible() const { return d->m_VestoVisible; }
bool CommunicationSessionUiData::getShowOwnVideo() const { return d->m_ShowOwnVideo; }
bool CommunicationSessionUiData::isPreviewing() const { return d->m_Previewing; }
bool CommunicationSessionUiData::isAddParticipantsVisible() const { return d->m_AddParticipantsVisible; }
bool CommunicationSessionUiData::isCallTransferVisible() const { return d->m_CallTransferVisible; }
bool CommunicationSessionUiData::isCallParkVisible() const { return d->m_CallParkVisible; }
bool CommunicationSessionUiData::isCallTransferButtonVisible() const { return d->m_CallTransferButtonVisible; }
bool CommunicationSessionUiData::isUiVisible() const { return d->m_UiVisible; }
bool CommunicationSessionUiData::isDialpadVisible() const { return d->m_DialpadVisible; }
bool CommunicationSessionUiData::isShareDialogVisible() const { return d->m_ShareDialogVisible; }
CommsUIDefs::CommsUIState CommunicationSessionUiData::getCommsUIState() const { return d->m_CommsUIState; }
CommunicationSessionUiData::RoomApproval CommunicationSessionUiData::getRoomApprovalState() const { return d->m_RoomApprovalState; }
bool CommunicationSessionUiData::getUncheckedIncomingShare() const { return d->m_UncheckedIncomingShare; }
QString CommunicationSessionUiData::getHoveredMessageId() const { return d->m_HoveredMessageId; }
QString CommunicationSessionUiData::getChatMessageInputText() const { return d->m_ChatMessageInputText; }
QML::ContactMouseOver* CommunicationSessionUiData::getParticipantMouseOver() const { return d->m_ContactMouseOver; }
// Derived from the view, so infoPaneViewChanged is the signal to watch for it.
bool CommunicationSessionUiData::isInfoPaneVisible() const { return d->m_InfoPaneView != CommsUIDefs::None; }
// Emits nothing, so a view has to read the text back itself.
void CommunicationSessionUiData::setChatMessageInputText(const QString& text) { d->m_ChatMessageInputText = text; }

} // namespace Utils
