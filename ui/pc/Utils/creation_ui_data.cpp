/*
 * Holds the state behind a creation tab, whose mode picks the QML page, the title and the kind of
 * contact search. The constructor builds the shared contact selection first, then the search that
 * feeds it and the contact card. Each reported change of the selection rebuilds the message
 * history shown for the chosen contacts. The finishing methods signal or carry out the action and
 * then schedule the tab's deletion, while closeUi may first ask about unsaved input. A missing
 * session is tolerated: models are then built with null collaborators, and session actions are
 * skipped.
 */
#include "Utils/creation_ui_data.h"

#include "Dialogs/message_window.h"
#include "Models/Chat/message_model.h"
#include "Models/Chat/sorted_message_model.h"
#include "Providers/factory.h"
#include "Providers/profile_picture_helper.h"
#include "Providers/provider_configuration.h"
#include "Utils/Search/search.h"
#include "Utils/Search/search_manager.h"
#include "Utils/connect_check.h"
#include "Utils/contact_card_data.h"
#include "Utils/language_change_helper.h"
#include "Utils/text_field_actions_handler.h"
#include "Utils/text_selection_helper.h"
#include "app_context.h"
#include "libqml/components/main_window.h"

#include <Kwo/Core/Logging/Logger.h>
#include <Zelq/Configuration/Config.h>
#include <Zelq/Configuration/ConfigKey.h>
#include <Zelq/Contacts/Contacts.h>
#include <Zelq/Controllers/CommsSessionController.h>
#include <Zelq/Controllers/XmppChatController.h>
#include <Zelq/Databases/Comms.h>
#include <Zelq/Models/ChatModelCommsDb.h>
#include <Zelq/Models/ContactSelectionModel.h>
#include <Zelq/Models/SearchGroups.h>
#include <Zelq/Models/Smileys.h>
#include <Zelq/Presence/PresenceOnDemandHandler.h>
#include <Zelq/Sessions/SessionManagerBase.h>
#include <Zelq/Sessions/XmppSession.h>
#include <Zelq/Setting/Settings.h>

#include <QEvent>
#include <QHash>

#include <algorithm>

namespace Utils {

namespace {
using Modes = Models::CreationUiModes;

// Chat kinds used for the context lookup in refreshMessageModel: exactly one selected contact
// looks up with 0, two or more with 4.
const int kOneToOneChat = 0;
const int kGroupAliasChat = 4;

// Modes without an entry, such as NewContact and NewMyRoomInvitation, get 4. The table is static,
// so the variant is read on the first call only and the NewMessage value then stays fixed for the
// life of the process.
int searchKindFor(Modes::Mode mode)
{
    static const QHash<int, int> kinds = {
        {Modes::NewMessage, Zelq::Setting::Settings::isPluvoVariant() ? 2 : 3},
        {Modes::NewPluvoSpace, 2},
        {Modes::NewContactGroup, 1},
    };
    return kinds.value(mode, 4);
}
} // namespace

// Order matters here: the search manager takes m_ContactSelectionModel in its constructor, so the
// selection model has to exist before initContactSearch runs. Without a session the selection
// model gets an empty contacts pointer.
CreationUiData::CreationUiData(Providers::Factory* factory, Zelq::Sessions::SessionManagerBase* session, int mode,
                               QObject* parent)
    : TabData(parent), m_SessionManager(session), m_Mode(Modes::Mode(mode)), m_Factory(factory)
{
    m_TextSelectionHelper = new TextSelectionHelper(this);
    m_ContactSelectionModel = new Zelq::Models::ContactSelectionModel(
        session ? session->contactsManager() : Zelq::Utils::SharedPointer<Zelq::Contacts::Contacts>(), this);
    m_TextFieldActionsHandler = new TextFieldActionsHandler(this);
    initContactSearch();
    createContactCardData();
    LanguageChangeHelper::Subscribe(this);
    CHECKED_CONNECT(m_ContactSelectionModel, &Zelq::Models::ContactSelectionModel::selectedContactsChanged, this,
                    &CreationUiData::onSelectedContactsChanged);
    // The tab copies the window's click mode now and follows it through the signal afterwards.
    // With no main window it keeps its initial value.
    if (QML::MainWindow* mainWin = AppContext::currentMainWindow()) {
        CHECKED_CONNECT(mainWin, &QML::MainWindow::singleClickModeChanged, this, &CreationUiData::setSingleClickMode);
        m_SingleClickMode = mainWin->isSingleClickMode();
    }
    updateTitle();
}

CreationUiData::~CreationUiData()
{
    // The question has no parent: it would outlive the tab it asks about.
    delete m_CloseConfirmationDialog.data();
}

// Runs once per tab, as the guard leaves when a search manager already exists. The manager's
// change signals are passed on as the tab's own, so that users of getContactModel and
// getSelectionHandler know when to read them again.
void CreationUiData::initContactSearch()
{
    GUARD_RETURN(!m_SearchManager);
    m_SearchManager = new Search::SearchManager(m_SessionManager,
                                                m_SessionManager ? m_SessionManager->searchController() : nullptr,
                                                nullptr, searchKindFor(m_Mode), m_ContactSelectionModel, this);
    CHECKED_CONNECT(m_SearchManager, &Search::SearchManager::modelChanged, this, &CreationUiData::contactModelChanged);
    CHECKED_CONNECT(m_SearchManager, &Search::SearchManager::selectionHandlerChanged, this,
                    &CreationUiData::selectionHandlerChanged);
    if (!m_SessionManager)
        return;
    // The on-demand presence handler may not exist yet. In that case registering the search models
    // waits until the session announces the feature.
    if (m_SessionManager->presenceOnDemandHandler()) {
        addSearchModelsToPodHandler();
    } else {
        CHECKED_CONNECT(m_SessionManager.data(), &Zelq::Sessions::SessionManagerBase::presenceOnDemandFeatureEnabled,
                        this, &CreationUiData::addSearchModelsToPodHandler);
    }
}

// Reached either directly from initContactSearch or later by the session's signal, so the handler
// is looked up afresh and a null one ends the call. Searches without groups are passed over.
void CreationUiData::addSearchModelsToPodHandler()
{
    GUARD_RETURN(m_SearchManager);
    Zelq::Presence::PresenceOnDemandHandler* pod =
        m_SessionManager ? m_SessionManager->presenceOnDemandHandler() : nullptr;
    if (!pod)
        return;
    // Presence is fetched on demand for the contacts the results show.
    for (Search::Search* search : m_SearchManager->getContactsPageSearches()) {
        if (search && search->getSearchGroups())
            pod->addModel(search->getSearchGroups());
    }
}

// The null source contact makes the card start with a new contact of its own. The card has this
// tab as parent, and its close signal ends the whole tab, not just the card.
void CreationUiData::createContactCardData()
{
    Zelq::Sessions::SessionManagerBase* session = m_SessionManager;
    m_ContactCardData = new ContactCardData(
        session, session ? session->contactsManager() : Zelq::Utils::SharedPointer<Zelq::Contacts::Contacts>(),
        nullptr, session ? session->config() : nullptr, m_Factory, session ? session->directorySynchronizer() : nullptr,
        this);
    m_ContactCardData->setMode(2);
    CHECKED_CONNECT(m_ContactCardData, &ContactCardData::close, this, &CreationUiData::deleteLater);
    // Once the contact is added, the main window switches to the contact list. Without a main
    // window the connection is simply not made.
    if (QML::MainWindow* mainWin = AppContext::currentMainWindow())
        CHECKED_CONNECT(m_ContactCardData, &ContactCardData::contactAdded, mainWin, &QML::MainWindow::showContactList);
}

void CreationUiData::updateTitle() { setTitle(Modes::getText(m_Mode)); }

// The title is translated text stored as a string, so it has to be fetched again when the language
// changes. The event still goes on to the base class.
bool CreationUiData::event(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange)
        updateTitle();
    return TabData::event(event);
}

// The text is stored and announced in every mode before the mode decides whether it also reaches
// the search manager. Setting the same text again does nothing, so no search is repeated.
void CreationUiData::setSearchText(const QString& text)
{
    if (text == m_SearchText)
        return;
    KWO_LOG(2) << "setting search text to: " << text;
    m_SearchText = text;
    emit searchTextChanged(text);
    // Contact and group forms only keep the text; the others search with it.
    if (m_Mode != Modes::NewMessage && m_Mode != Modes::NewPluvoSpace && m_Mode != Modes::NewMyRoomInvitation)
        return;
    GUARD_RETURN(m_SearchManager);
    m_SearchManager->setSearchText(text);
}

// closeUi relies on this flag: while it is false the tab closes without a question.
void CreationUiData::setHasInputData(bool hasInputData)
{
    if (hasInputData == m_HasInputData)
        return;
    m_HasInputData = hasInputData;
    emit hasInputDataChanged(hasInputData);
}

void CreationUiData::setSingleClickMode(bool singleClickMode)
{
    if (singleClickMode == m_SingleClickMode)
        return;
    m_SingleClickMode = singleClickMode;
    emit singleClickModeChanged(singleClickMode);
}

void CreationUiData::setSpaceName(const QString& name)
{
    if (name == m_SpaceName)
        return;
    m_SpaceName = name;
    emit spaceNameChanged(name);
}

// Contacts go in one by one, and every change the selection model reports leads to another
// refreshMessageModel, so a long list can rebuild the history repeatedly.
void CreationUiData::appendContacts(const QList<Zelq::Contacts::ContactPtr>& contacts)
{
    for (const Zelq::Contacts::ContactPtr& contact : contacts)
        m_ContactSelectionModel->appendContact(contact);
}

void CreationUiData::onSelectedContactsChanged() { refreshMessageModel(); }

// Rebuilds the history from scratch for the current selection. The sorted model is created once
// and reused, while the two models below it are replaced each time. In the Pluvo variant none of
// them is ever created.
void CreationUiData::refreshMessageModel()
{
    if (Zelq::Setting::Settings::isPluvoVariant())
        return;
    // Taken down from the top: the sorted model lets go of its source before that is deleted, and
    // the message model goes before the history it was built on. The pointers are reset because an
    // empty selection returns before new models are made.
    if (m_SortedMessageModel)
        m_SortedMessageModel->setSourceModel(nullptr);
    delete m_MessageModel;
    m_MessageModel = nullptr;
    delete m_ChatHistory;
    m_ChatHistory = nullptr;

    QStringList jids = m_ContactSelectionModel->getContactJids();
    Zelq::Databases::Comms* commsDb = m_SessionManager ? m_SessionManager->commsDatabase() : nullptr;
    // Stays -1 when there is no database or the selection has invalid names; the models are still
    // built with that value if any address is selected.
    int contextId = -1;
    if (commsDb && !m_ContactSelectionModel->hasInvalidNames()) {
        if (jids.size() == 1) {
            contextId = commsDb->getContextId(jids.first(), kOneToOneChat, false);
        } else if (jids.size() > 1) {
            // A non-null commsDb implies a session, so m_SessionManager can be used here without
            // another check.
            Zelq::Sessions::XmppSession* xmpp = m_SessionManager->xmppSession();
            const QString own = xmpp ? xmpp->getOwnJid() : QString();
            if (!own.isEmpty() && !jids.contains(own))
                jids << own;
            // Group lookups include the user's own address and use a sorted list, so the order of
            // picking does not matter: choosing c then a, with own address b, looks up a, b, c.
            std::sort(jids.begin(), jids.end());
            contextId = commsDb->getContextId(jids, kGroupAliasChat, false);
        }
    }
    if (jids.isEmpty())
        return;

    const Zelq::Configuration::Config* config = m_SessionManager ? m_SessionManager->config() : nullptr;
    const bool flag = !(configFlag(config, Zelq::Configuration::KChatHistoryOff));
    m_ChatHistory = new Zelq::Models::ChatModelCommsDb(commsDb, nullptr, sessionSmileys(), contextId, flag, this);
    m_MessageModel = new Models::Chat::MessageModel(
        m_ChatHistory, nullptr, nullptr,
        m_SessionManager ? m_SessionManager->contactsManager() : Zelq::Utils::SharedPointer<Zelq::Contacts::Contacts>(),
        this);
    m_MessageModel->loadRecentMessages();
    if (!m_SortedMessageModel)
        m_SortedMessageModel = new Models::Chat::SortedMessageModel(this);
    // The source is attached only after the recent messages were loaded, and the sort is applied
    // again for each new source.
    m_SortedMessageModel->setSourceModel(m_MessageModel);
    m_SortedMessageModel->sort(0, Qt::AscendingOrder);
    emit messageModelChanged(m_SortedMessageModel);
}

// Returns false on every path, because closing happens later through deleteLater or the user's
// answer. Without input, or in single-click mode, the tab goes without a question.
bool CreationUiData::closeUi()
{
    if (!m_HasInputData || m_SingleClickMode) {
        deleteLater();
        return false;
    }
    // A repeated close request brings the open question to the front instead of stacking a second
    // one.
    if (m_CloseConfirmationDialog) {
        m_CloseConfirmationDialog->raise();
        m_CloseConfirmationDialog->activateWindow();
        return false;
    }
    m_CloseConfirmationDialog = Dialogs::MessageWindow::showQuestion(
        tr("Close Tab"), tr("The information you've entered will not be saved. Do you want to continue?"), true,
        QDialogButtonBox::Cancel, false, false, nullptr);
    if (!m_CloseConfirmationDialog)
        return false;
    m_CloseConfirmationDialog->addButton(tr("Close Tab"), QDialogButtonBox::AcceptRole, true);
    // Accepting deletes the tab, and its destructor takes the dialog along. Rejecting deletes only
    // the dialog, leaving the tab and its input in place.
    CHECKED_CONNECT(m_CloseConfirmationDialog.data(), &Dialogs::MessageWindow::messageAccepted, this,
                    &CreationUiData::deleteLater);
    CHECKED_CONNECT(m_CloseConfirmationDialog.data(), &Dialogs::MessageWindow::messageRejected,
                    m_CloseConfirmationDialog.data(), &QObject::deleteLater);
    return false;
}

// The signal goes out before the deletion is scheduled, and deleteLater waits for the event loop,
// so directly connected receivers can still read the tab's selection.
void CreationUiData::startChatAndCloseUi(const QString& message)
{
    emit startChat(message);
    deleteLater();
}

void CreationUiData::startPluvoConversationAndCloseUi(const QString& roomName)
{
    emit startPluvoConversation(roomName);
    deleteLater();
}

// The group is filled with the ids of the selected contacts. With no session or contact list
// nothing is created, yet the tab still closes.
void CreationUiData::createGroupAndCloseUi(const QString& groupName)
{
    if (Zelq::Utils::SharedPointer<Zelq::Contacts::Contacts> contacts =
            m_SessionManager ? m_SessionManager->contactsManager() : Zelq::Utils::SharedPointer<Zelq::Contacts::Contacts>())
        contacts->createGroup(groupName, -1, 0, m_ContactSelectionModel->getContactIds());
    deleteLater();
}

// Invites the current selection when the session has a comms controller; the tab closes in either
// case.
void CreationUiData::sendMyRoomInviteAndCloseUi()
{
    if (Zelq::Controllers::CommsSessionController* comms =
            m_SessionManager ? m_SessionManager->commsSessionController() : nullptr)
        comms->inviteToMyRoom(m_ContactSelectionModel->getContacts());
    deleteLater();
}

// An unhandled mode is logged and gives an empty string instead of a page address.
QString CreationUiData::getSource() const
{
    switch (m_Mode) {
    case Modes::NewMessage:
        return QStringLiteral("qrc:/windows/MainWindow/CreationUi/CreateChatUi.qml");
    case Modes::NewPluvoSpace:
        return QStringLiteral("qrc:/windows/MainWindow/CreationUi/CreateSpaceUi.qml");
    case Modes::NewContact:
        return QStringLiteral("qrc:/windows/CommunicationsWindow/ContactCard/ContactCard.qml");
    case Modes::NewContactGroup:
        return QStringLiteral("qrc:/windows/MainWindow/CreationUi/CreateGroupUi.qml");
    case Modes::NewMyRoomInvitation:
        return QStringLiteral("qrc:/windows/MainWindow/CreationUi/CreateMyRoomInvitationUi.qml");
    }
    KWO_LOG(2) << "Unsupported mode";
    return QString();
}

Dialogs::MessageWindow* CreationUiData::getCloseConfirmationDialog() const { return m_CloseConfirmationDialog; }

// Null until the first refresh with a selected contact. After that it remains the same object,
// without a source while nothing is selected.
QAbstractItemModel* CreationUiData::getMessageModel() const { return m_SortedMessageModel; }

QAbstractItemModel* CreationUiData::getContactModel() const
{
    GUARD_RETURN_VALUE(m_SearchManager, nullptr);
    return m_SearchManager->getModel();
}

QObject* CreationUiData::getSelectionHandler() const
{
    GUARD_RETURN_VALUE(m_SearchManager, nullptr);
    return m_SearchManager->getSelectionHandler();
}

// Null without a session or chat controller. refreshMessageModel passes that null on quietly,
// whereas getSmileyModel logs it.
Zelq::Models::Smileys* CreationUiData::sessionSmileys() const
{
    Zelq::Controllers::XmppChatController* controller =
        m_SessionManager ? m_SessionManager->xmppChatController() : nullptr;
    return controller ? controller->smileyModel() : nullptr;
}

QObject* CreationUiData::getSmileyModel() const
{
    Zelq::Models::Smileys* smileys = sessionSmileys();
    if (!smileys)
        KWO_LOG(4) << "m_SessionManager->xmppChatController() failed. Returning from failed assertion with return value";
    return smileys;
}

QObject* CreationUiData::getProfilePictureHelper() const
{
    return m_Factory ? static_cast<QObject*>(m_Factory->getProfilePictureHelper()) : nullptr;
}

QObject* CreationUiData::getConfigXml() const
{
    return m_Factory ? static_cast<QObject*>(m_Factory->getConfigXml()) : nullptr;
}

QObject* CreationUiData::getTextSelectionHelper() const { return m_TextSelectionHelper; }

QAbstractItemModel* CreationUiData::getContactSelectionModelObject() const { return m_ContactSelectionModel; }

QObject* CreationUiData::getContactCardDataObject() const { return m_ContactCardData; }

QObject* CreationUiData::getTextFieldActionsHandlerObject() const { return m_TextFieldActionsHandler; }

} // namespace Utils
