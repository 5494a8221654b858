/*
 * Takes files offered for sending through the extension and size checks, and opens the helper
 * windows of a conversation: smileys, debug views and the contact search behind its pickers. Files
 * go straight to the session or, in a Pluvo session, into the attachment queue, where they wait
 * for the next message. The helper windows are kept in the private data d and reused. The contact
 * search has to be set up by initializeContactSearch first; until then its getters return null and
 * typed search text is ignored.
 */
#include "Utils/communication_session_ui_data_p.h"

#include "Dialogs/message_window.h"
#include "Models/Chat/message_model.h"
#include "Models/attachments_to_send_model.h"
#include "Utils/Search/search.h"

#include <Zelq/Contacts/ContactsImpl.h>
#include "Utils/Search/search_manager.h"
#include "Utils/connect_check.h"
#include "libqml/components/call_debug_window_base.h"
#include "libqml/components/ondrel_debug_window.h"
#include "libqml/components/smiley_selector.h"

#include <Kwo/Core/Logging/Logger.h>
#include <Zelq/Configuration/Config.h>
#include <Zelq/Configuration/ConfigKey.h>
#include <Zelq/Controllers/CommunicationSession.h>
#include <Zelq/Controllers/FtController.h>
#include <Zelq/Controllers/OndrelCommsSessionController.h>
#include <Zelq/MediaEngine/CallBasePtr.h>
#include <Zelq/Presence/PresenceOnDemandHandler.h>
#include <Zelq/Sessions/OndrelSession.h>
#include <Zelq/Sessions/SessionManagerBase.h>
#include <Zelq/Setting/Settings.h>

#include <QDir>

namespace Utils {

namespace {
// Window contexts of the contact search.
constexpr int kMainWindowContext = 2;
constexpr int kCommsWindowContext = 4;

// False for no call as well as for the two Qorx types, so a caller needs no null test of its own.
bool isMediaHere(const Zelq::MediaEngine::CallBasePtr* call)
{
    using Zelq::MediaEngine::CallBasePtr;
    return call && call->getType() != CallBasePtr::Qorx && call->getType() != CallBasePtr::QorxConference;
}
} // namespace

// Keeps the order of the list. Without a controller to ask there are no rules, and every file
// passes.
QList<QUrl> CommunicationSessionUiData::acceptedFilesToTransfer(const QList<QUrl>& urls) const
{
    Zelq::Controllers::FtController* rules = d->m_SessionManager ? d->m_SessionManager->ftController() : nullptr;
    QList<QUrl> accepted;
    for (const QUrl& url : urls) {
        const QString path = url.toLocalFile();
        if (!rules || rules->isAcceptedFile(path))
            accepted << url;
        else
            KWO_LOG(2) << "Rejected sending of the file " << path << " because of a forbidden extension";
    }
    return accepted;
}

void CommunicationSessionUiData::transferFiles(const QList<QUrl>& urls)
{
    const QList<QUrl> accepted = acceptedFilesToTransfer(urls);
    for (const QUrl& url : accepted) {
        KWO_LOG(2) << "File URL Path: " << url.toString();
        // Tested for each file and not once before the loop, so the loop stops if the session goes
        // away while files are being handed over or a warning is shown.
        if (!d->m_Session)
            break;
        if (!d->m_Session->isPluvoSession()) {
            d->m_Session->transferFile(url);
            continue;
        }
        // The size limit applies to the queue only. A file over it is skipped with its own
        // warning, and the remaining files still go on.
        if (d->m_AttachmentsToSendModel->isFileTooLarge(url)) {
            Dialogs::MessageWindow::showWarning(
                tr("File Too Large"),
                tr("%1 is too large (max file size %2 MB)")
                    .arg(QDir::toNativeSeparators(url.toLocalFile()))
                    .arg(d->m_AttachmentsToSendModel->getMaxFileSizeMb()),
                isShownOnTop(), QDialogButtonBox::Ok);
            continue;
        }
        d->m_AttachmentsToSendModel->addAttachment(url);
    }
    // One notice per call, however many files were refused: of 5 files with 2 forbidden, 3 are
    // accepted, and 3 < 5 raises it once. Files that were merely too large are in the accepted
    // list and do not count.
    if (accepted.size() < urls.size() && d->m_MessageModel)
        d->m_MessageModel->onFtRejectedByExtension();
}

void CommunicationSessionUiData::showProhibitedExtensionsClicked()
{
    const Zelq::Configuration::Config* config = d->m_SessionManager ? d->m_SessionManager->config() : nullptr;
    // The types are joined for display, so a list of exe and bat reads as "exe, bat".
    const QStringList types =
        config ? config->value(Zelq::Configuration::KForbiddenFileTypes).toStringList() : QStringList();
    Dialogs::MessageWindow::showWarning(tr("File Type Not Allowed"),
                                        tr("Following file types are not allowed\n\n%1").arg(types.join(", ")),
                                        isShownOnTop(), QDialogButtonBox::Ok);
}

void CommunicationSessionUiData::removeFileTransfers()
{
    if (d->m_MessageModel)
        d->m_MessageModel->removeFtModel();
}

// One selector serves whichever chat input asked last. Each time it opens, the links to the former
// input are cut and new ones made; otherwise a chosen smiley would also land in the earlier input.
void CommunicationSessionUiData::showSmileySelector(QObject* chatInput)
{
    if (d->m_SmileySelector && d->m_SmileySelector->isVisible())
        return;
    if (d->m_SmileySelector) {
        // The previous chat input may be gone or another one. Only the links made below go:
        // the window's own connections, Qt's among them, stay.
        QML::SmileySelector* selector = d->m_SmileySelector;
        disconnect(selector, &QML::SmileySelector::replaceSmiley, nullptr, nullptr);
        disconnect(selector, &QML::SmileySelector::focusLost, nullptr, nullptr);
        disconnect(selector, &QML::SmileySelector::windowHidden, nullptr, nullptr);
    } else {
        auto* selector = new QML::SmileySelector();
        d->m_SmileySelector = selector;
        selector->activate();
    }
    if (chatInput) {
        // A QML chat input's functions take their arguments as variants.
        QPointer<QObject> input(chatInput);
        // Qt's invokeMethod matches by argument type, so it has to be known whether the input
        // declares the function with a QString, as C++ does, or takes a variant.
        const bool typed = chatInput->metaObject()->indexOfMethod("replaceSmiley(QString)") >= 0;
        // The input is the context of these links, so Qt removes them when it is destroyed, even
        // if the selector lives on.
        connect(d->m_SmileySelector, &QML::SmileySelector::replaceSmiley, chatInput, [input, typed](const QString& smiley) {
            if (typed)
                QMetaObject::invokeMethod(input, "replaceSmiley", Q_ARG(QString, smiley));
            else
                QMetaObject::invokeMethod(input, "replaceSmiley", Q_ARG(QVariant, smiley));
        });
        auto hidden = [input] { QMetaObject::invokeMethod(input, "smileysHidden"); };
        connect(d->m_SmileySelector, &QML::SmileySelector::focusLost, chatInput, hidden);
        connect(d->m_SmileySelector, &QML::SmileySelector::windowHidden, chatInput, hidden);
    } else {
        // One entry for each of the three links that are not made. The selector still opens, but a
        // chosen smiley goes nowhere.
        for (int i = 0; i < 3; ++i)
            logNullReceiver(__FILE__, __LINE__, Q_FUNC_INFO, "(chatInput)");
    }
    d->m_SmileySelector->showAtCursor();
}

// Does nothing for a call whose media does not run here, or when no window can be made for the
// call.
void CommunicationSessionUiData::showCallDebugInfoWindow()
{
    KWO_LOG(0) << Q_FUNC_INFO;
    Zelq::MediaEngine::CallBasePtr* call = d->m_Session ? d->m_Session->getCall() : nullptr;
    if (!isMediaHere(call))
        return;
    if (d->m_CallDebugWindow) {
        d->m_CallDebugWindow->showAndActivate();
        return;
    }
    QML::CallDebugWindowBase* window = QML::CallDebugWindowBase::CreateInstance(call);
    if (!window)
        return;
    // The window shows this one call, so it closes with the call or with the conversation,
    // whichever ends first.
    CHECKED_CONNECT(call, &Zelq::MediaEngine::CallBasePtr::closed, window, &QWindow::close);
    CHECKED_CONNECT(this, &QObject::destroyed, window, &QWindow::close);
    window->loadAndShow();
    d->m_CallDebugWindow = window;
}

void CommunicationSessionUiData::showOndSessionDebugWindow()
{
    // Only a conversation of a meeting's controller has a meeting to show.
    auto* controller = qobject_cast<Zelq::Controllers::OndrelCommsSessionController*>(
        d->m_Session ? d->m_Session->parent() : nullptr);
    GUARD_RETURN(controller);
    if (!d->m_OndrelDebugWindow) {
        // Made once and bound to the session of the controller; later requests only bring the same
        // window forward.
        d->m_OndrelDebugWindow = new QML::OndrelDebugWindow();
        d->m_OndrelDebugWindow->setOndSession(controller->getOndrelSession());
        d->m_OndrelDebugWindow->setCloseOnSessionDestroyed();
    }
    d->m_OndrelDebugWindow->showAndActivate();
}

void CommunicationSessionUiData::initializeContactSearch()
{
    const Zelq::Configuration::Config* config = d->m_SessionManager ? d->m_SessionManager->config() : nullptr;
    GUARD_RETURN(config);
    const bool pluvoGroup = d->m_Session && d->m_Session->isPluvoSession() && d->m_Session->isGroup();
    // The session manager needs no test here, since the configuration above could only come from
    // it. A Pluvo group searches in the main window's context, any other conversation in that of
    // the communication window.
    d->m_SearchManager = new Search::SearchManager(d->m_SessionManager, d->m_SessionManager->searchController(), nullptr,
                                                pluvoGroup ? kMainWindowContext : kCommsWindowContext, nullptr, this);
    // Sent after the member is set, so that listeners who call the getters in response already
    // receive the new search.
    emit contactModelChanged(d->m_SearchManager->getModel());
    emit selectionHandlerChanged();
    // The handler may not exist yet. The models are then added when the manager announces the
    // feature, by the same method.
    if (d->m_SessionManager->presenceOnDemandHandler())
        addSearchModelsToPodHandler();
    else
        CHECKED_CONNECT(d->m_SessionManager.data(), &Zelq::Sessions::SessionManagerBase::presenceOnDemandFeatureEnabled,
                        this, &CommunicationSessionUiData::addSearchModelsToPodHandler);
}

// Reached directly or by signal, so it tests the search and the handler itself.
void CommunicationSessionUiData::addSearchModelsToPodHandler()
{
    GUARD_RETURN(d->m_SearchManager);
    Zelq::Presence::PresenceOnDemandHandler* handler =
        d->m_SessionManager ? d->m_SessionManager->presenceOnDemandHandler() : nullptr;
    if (!handler)
        return;
    // Presence of the people found is fetched while they are shown.
    for (Search::Search* search : d->m_SearchManager->getContactsPageSearches())
        handler->addModel(search->getResults()->getModel(Zelq::Contacts::ContactsImpl::PresenceKind));
}

void CommunicationSessionUiData::searchTextChanged(const QString& text)
{
    // Without a contact search (the desktop variant) the pickers' text is an address only.
    if (d->m_SearchManager)
        d->m_SearchManager->setSearchText(text);
}

// Null until the search exists; contactModelChanged tells when to ask again.
QAbstractItemModel* CommunicationSessionUiData::getContactModel() const
{
    return d->m_SearchManager ? d->m_SearchManager->getModel() : nullptr;
}

QObject* CommunicationSessionUiData::getSearchManager() const { return d->m_SearchManager; }

QObject* CommunicationSessionUiData::getSelectionHandler() const
{
    return d->m_SearchManager ? d->m_SearchManager->getSelectionHandler() : nullptr;
}

} // namespace Utils
