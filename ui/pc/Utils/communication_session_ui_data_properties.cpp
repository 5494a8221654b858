#include "Utils/communication_session_ui_data.h"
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
constexpr int kSelfviewSetting = 85;
constexpr int kRightPaneWidthSetting = 11;
} // namespace

QPointF CommunicationSessionUiData::getSelfviewPipLocation() const
{
    const QString text = Zelq::Setting::Settings(0, m_SessionManager ? m_SessionManager->userLocalData() : nullptr)
                             .value(Zelq::Setting::SettingKey(0, kSelfviewSetting), QStringLiteral("1.0,1.0"))
                             .toString();
    if (text.isEmpty())
        return QPointF();
    const QStringList parts = text.split(QLatin1Char(','));
    if (parts.size() != 2) {
        KWO_LOG(4) << "locationList.size( ) == 2" << " failed";
        return QPointF();
    }
    return QPointF(parts.at(0).toDouble(), parts.at(1).toDouble());
}

void CommunicationSessionUiData::setSelfviewPipLocation(const QPointF& location)
{
    Zelq::Setting::Settings settings(0, m_SessionManager ? m_SessionManager->userLocalData() : nullptr);
    const Zelq::Setting::SettingKey key(0, kSelfviewSetting);
    const QString text = QStringLiteral("%1,%2").arg(location.x(), 0, 'g', 6).arg(location.y(), 0, 'g', 6);
    if (text == settings.value(key, QStringLiteral("1.0,1.0")).toString())
        return;
    // The settings notifier reports the write as selfviewPipLocationChanged.
    settings.setValue(key, text);
}

void CommunicationSessionUiData::setRightPaneWidth(int width)
{
    if (width == m_RightPaneWidth)
        return;
    m_RightPaneWidth = width;
    emit rightPaneWidthChanged(width);
    Zelq::Setting::Settings(1).setValue(Zelq::Setting::SettingKey(1, kRightPaneWidthSetting), width);
}

void CommunicationSessionUiData::setInfoPaneView(CommsUIDefs::InfoPaneView view, bool save)
{
    if (view == m_InfoPaneView)
        return;
    m_InfoPaneView = view;
    emit infoPaneViewChanged(view);
    if (save && !(m_Session && m_Session->isMyRoomSession()))
        Zelq::Setting::Settings(0, m_SessionManager ? m_SessionManager->userLocalData() : nullptr)
            .setValue(Zelq::Setting::SettingKey(0, kRoomInfoPaneSetting), view == CommsUIDefs::RoomInfo);
    if (view != CommsUIDefs::None) {
        setVestoVisibleProperty(false);
        setRightPaneChatVisible(false);
    }
}

void CommunicationSessionUiData::setRightPaneChatVisible(bool visible)
{
    if (visible == m_RightPaneChatVisible)
        return;
    m_RightPaneChatVisible = visible;
    emit rightPaneChatVisibleChanged(visible);
    if (visible) {
        setVestoVisibleProperty(false);
        setInfoPaneView(CommsUIDefs::None, true);
    }
}

void CommunicationSessionUiData::setVestoVisibleProperty(bool visible) { setVestoVisible(visible, true); }

void CommunicationSessionUiData::setShowOwnVideo(bool show)
{
    if (show == m_ShowOwnVideo)
        return;
    if (!show && m_CommsUIState == CommsUIDefs::CommsLocalVideo)
        setCommsUIState(CommsUIDefs::CommsRemoteVideo);
    m_ShowOwnVideo = show;
    emit showOwnVideoChanged();
}

void CommunicationSessionUiData::setPreviewing(bool previewing)
{
    if (previewing == m_Previewing)
        return;
    m_Previewing = previewing;
    emit previewingChanged(previewing);
}

void CommunicationSessionUiData::writePickers(bool& own, void (CommunicationSessionUiData::*ownSignal)(),
                                              bool& first, void (CommunicationSessionUiData::*firstSignal)(),
                                              bool& second, void (CommunicationSessionUiData::*secondSignal)(),
                                              bool visible)
{
    if (visible == own)
        return;
    own = visible;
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
    writePickers(m_AddParticipantsVisible, &CommunicationSessionUiData::addParticipantsVisibleChanged,
                 m_CallTransferVisible, &CommunicationSessionUiData::callTransferVisibleChanged, m_CallParkVisible,
                 &CommunicationSessionUiData::callParkVisibleChanged, visible);
}

void CommunicationSessionUiData::setCallTransferVisible(bool visible)
{
    writePickers(m_CallTransferVisible, &CommunicationSessionUiData::callTransferVisibleChanged,
                 m_AddParticipantsVisible, &CommunicationSessionUiData::addParticipantsVisibleChanged,
                 m_CallParkVisible, &CommunicationSessionUiData::callParkVisibleChanged, visible);
}

void CommunicationSessionUiData::setCallParkVisible(bool visible)
{
    writePickers(m_CallParkVisible, &CommunicationSessionUiData::callParkVisibleChanged, m_CallTransferVisible,
                 &CommunicationSessionUiData::callTransferVisibleChanged, m_AddParticipantsVisible,
                 &CommunicationSessionUiData::addParticipantsVisibleChanged, visible);
}

void CommunicationSessionUiData::setUiVisible(bool visible)
{
    if (visible == m_UiVisible)
        return;
    m_UiVisible = visible;
    emit uiVisibleChanged(visible);
}

void CommunicationSessionUiData::setDialpadVisible(bool visible)
{
    if (visible == m_DialpadVisible)
        return;
    m_DialpadVisible = visible;
    emit dialpadVisibleChanged(visible);
}

void CommunicationSessionUiData::setShareDialogVisible(bool visible)
{
    if (visible == m_ShareDialogVisible)
        return;
    m_ShareDialogVisible = visible;
    emit shareDialogVisibleChanged(visible);
}

void CommunicationSessionUiData::setCommsUIState(CommsUIDefs::CommsUIState state)
{
    if (state == m_CommsUIState)
        return;
    m_CommsUIState = state;
    emit commsUIStateChanged();
}

void CommunicationSessionUiData::setUncheckedIncomingShare(bool unchecked)
{
    if (unchecked == m_UncheckedIncomingShare)
        return;
    m_UncheckedIncomingShare = unchecked;
    emit uncheckedIncomingShareChanged(unchecked);
}

void CommunicationSessionUiData::setHoveredMessageId(const QString& id)
{
    if (id == m_HoveredMessageId)
        return;
    m_HoveredMessageId = id;
    emit hoveredMessageIdChanged();
}

void CommunicationSessionUiData::handleShareChanged(bool shareStarted) { emit shareStateChanged(shareStarted); }

void CommunicationSessionUiData::setContactCardMode(int mode)
{
    GUARD_RETURN(m_ContactCardData);
    m_ContactCardData->setMode(mode);
    const bool group = m_Session && m_Session->isGroup();
    if (mode != 0 && !group) {
        if (m_Session && m_Session->getState() != 0)
            setInfoPaneView(CommsUIDefs::VCard, true);
        emit showAndActivateWindow(false);
        if (mode == 2 && !isOwnContactCard())
            setTitle(tr("New Contact"));
    }
    if (m_InfoPaneView == CommsUIDefs::VCard && mode == 0)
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
    if (!m_Session || !m_Session->isGroup() || m_Session->isCrossLaunchSession())
        return;
    const bool roomInfo = !getCommsSessionUiHelper() || isRoomInfoPaneSettingOn() || m_Session->isMyRoomSession();
    setInfoPaneView(roomInfo ? CommsUIDefs::RoomInfo : CommsUIDefs::None, false);
}

void CommunicationSessionUiData::setMessageModel(Models::Chat::MessageModel* model)
{
    if (model == m_MessageModel)
        return;
    delete m_MessageModel.data();
    m_MessageModel = model;
    if (!model)
        return;
    CHECKED_CONNECT(model, &Models::Chat::MessageModel::incomingMessage, this,
                    &CommunicationSessionUiData::onIncomingMessage);
    CHECKED_CONNECT(model, &Models::Chat::MessageModel::incomingFTMessage, this,
                    &CommunicationSessionUiData::onIncomingMessage);
    if (m_Session && !m_Session->isMyRoomSession())
        CHECKED_CONNECT(this, &CommunicationSessionUiData::videoCallDowngraded, model,
                        &Models::Chat::MessageModel::onVideoCallDowngraded);
    if (Zelq::Controllers::ChatInterface* chat = m_Session ? m_Session->getChatInterface() : nullptr)
        CHECKED_CONNECT(chat, &Zelq::Controllers::ChatInterface::noResourcesSupportingFileTransferFound, model,
                        &Models::Chat::MessageModel::onNoResourcesSupportingFileTransferFound);
    makeSortedMessageModels();
}

void CommunicationSessionUiData::makeSortedMessageModels()
{
    delete m_SortedMessageModel.data();
    m_SortedMessageModel = new Models::Chat::SortedMessageModel(this);
    m_SortedMessageModel->setSourceModel(m_MessageModel);
    m_SortedMessageModel->sort(0, Qt::AscendingOrder);
    emit messageModelChanged(m_SortedMessageModel);
    delete m_MessageThreadModel.data();
    m_MessageThreadModel = new Models::Chat::SortedMessageModel(this);
    m_MessageThreadModel->setSourceModel(m_MessageModel);
    m_MessageThreadModel->sort(0, Qt::AscendingOrder);
    emit messageThreadModelChanged(m_MessageThreadModel);
}

Models::Chat::MessageModel* CommunicationSessionUiData::getMessageModel() const { return m_MessageModel; }

QObject* CommunicationSessionUiData::getSortedMessageModel() const { return m_SortedMessageModel; }

QObject* CommunicationSessionUiData::getMessageThreadModel() const { return m_MessageThreadModel; }

} // namespace Utils
