// Creation tabs: made first among the main window's tabs; their final actions start chats and
// spaces through the core, whose new conversations come back through sessionCreated.
#include "Utils/communications_window_manager.h"

#include "Models/tabbed_communications_model.h"
#include "Providers/factory.h"
#include "Utils/communication_session_ui_helper.h"
#include "Utils/connect_check.h"
#include "Utils/creation_ui_data.h"

#include <Kwo/Core/Logging/Logger.h>
#include <Zelq/Contacts/IContact.h>
#include <Zelq/Controllers/ChatInterface.h>
#include <Zelq/Controllers/CommsSessionController.h>
#include <Zelq/Models/ContactSelectionModel.h>
#include <Zelq/Sessions/SessionManagerBase.h>
#include <Zelq/Setting/Settings.h>

#include <QStringList>

namespace Utils {

namespace {
const int kChatKind = 1;
} // namespace

// The signals are connected before the name and the contacts are filled in, and the tab joins the
// model last, so the model receives it already filled.
CreationUiData* CommunicationsWindowManager::createUiDataForCreationUi(
    int mode, const QList<Zelq::Contacts::ContactPtr>& participants, const QString& name)
{
    auto* tab = new CreationUiData(m_Factory, m_Session, mode, this);
    CHECKED_CONNECT(tab, &CreationUiData::startChat, this, &CommunicationsWindowManager::onStartChat);
    // The tabbed model drops a deleted tab by itself.
    CHECKED_CONNECT(tab, &TabData::detachTab, this, &CommunicationsWindowManager::onDetachTab);
    CHECKED_CONNECT(tab, &TabData::uiShowModeChanged, m_TabbedCommsModel,
                    &Models::TabbedCommunicationsModel::onUiShowModeChanged);
    // Only this variant connects the second start signal; elsewhere onStartPluvoConversation is
    // not reached from the tab.
    if (Zelq::Setting::Settings::isPluvoVariant()) {
        CHECKED_CONNECT(tab, &CreationUiData::startPluvoConversation, this,
                        &CommunicationsWindowManager::onStartPluvoConversation);
    }
    if (!name.isEmpty())
        tab->setSpaceName(name);
    if (!participants.isEmpty())
        tab->appendContacts(participants);
    m_TabbedCommsModel->addTab(tab, 0);
    return tab;
}

// The tab is found through sender(), so a direct call would find no tab and return without doing
// anything. The chat is created from the tab's current contacts, and the message is sent as its
// first one.
void CommunicationsWindowManager::onStartChat(const QString& message)
{
    auto* tab = qobject_cast<CreationUiData*>(sender());
    Zelq::Models::ContactSelectionModel* selection = tab ? tab->getContactSelectionModel() : nullptr;
    if (!selection)
        return;
    const QList<Zelq::Contacts::ContactPtr> contacts = selection->getContacts();
    // The cloud edition names a chat after the people in it.
    CommunicationSessionUiHelper* helper = m_Factory ? m_Factory->getCommunicationSessionUiHelper() : nullptr;
    // In other variants, or when no helper is available, the name stays empty.
    const QString roomName = Zelq::Setting::Settings::isPluvoVariant() && helper
                                 ? helper->formChatTitleFromParticipants(contacts)
                                 : QString();
    Zelq::Controllers::CommsSessionController* comms = m_Session ? m_Session->commsSessionController() : nullptr;
    Zelq::Controllers::ChatInterface* chat =
        comms ? comms->createChatInterface(contacts, kChatKind, QString(), roomName, tab->getSearchText(), 0, 0)
              : nullptr;
    // One check covers three cases: no session manager, no session controller, or a creation that
    // returned null. In each of them the message is not sent, and the log lists the contacts that
    // were chosen.
    if (!chat) {
        KWO_LOG(4) << "Failed to create chat with contacts: " << selection->getContactJids().join(QStringLiteral(", "));
        return;
    }
    chat->send(message, {}, QString());
}

// Unlike onStartChat, the room name comes from the signal instead of being formed from the
// contacts, and no first message is sent. It also relies on sender(), so it has to be run by a
// tab's signal.
void CommunicationsWindowManager::onStartPluvoConversation(const QString& roomName)
{
    auto* tab = qobject_cast<CreationUiData*>(sender());
    Zelq::Models::ContactSelectionModel* selection = tab ? tab->getContactSelectionModel() : nullptr;
    if (!selection)
        return;
    // Checked before the call because both pointers are used directly on the next line.
    GUARD_RETURN(m_Session && m_Session->commsSessionController());
    m_Session->commsSessionController()->createSpace(selection->getContacts(), roomName, tab->getSearchText(), 0);
}

} // namespace Utils
