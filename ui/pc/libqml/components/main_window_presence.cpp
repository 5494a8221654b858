/*
 * Sets up the presence features of the main window: the team window beside it, the advanced
 * presence dialog, the presence rules action and the models handed to presence on demand. Most
 * entry points react to a feature becoming available, and they first check that the session or
 * helper they need is there. The window, search manager and recent numbers model are created on
 * demand and kept in QPointers, so one of each exists at a time and a destroyed one can be
 * replaced.
 */
#include "libqml/components/main_window_p.h"

#include "Models/recent_numbers_model.h"
#include "Providers/factory.h"
#include "Utils/Search/search.h"

#include <Zelq/Contacts/ContactsImpl.h>
#include "Utils/Search/search_manager.h"
#include "Utils/connect_check.h"
#include "Utils/presence_helper.h"
#include "libqml/components/blf_window.h"

#include <Kwo/Core/Logging/Logger.h>
#include <Zelq/Client.h>
#include <Zelq/Configuration/Config.h>
#include <Zelq/Configuration/ConfigKey.h>
#include <Zelq/Contacts/Contacts.h>
#include <Zelq/Controllers/ExecutiveHandler.h>
#include <Zelq/Presence/PresenceOnDemandHandler.h>
#include <Zelq/Sessions/SessionManagerBase.h>
#include <Zelq/Setting/Settings.h>

namespace QML {

namespace {
const int kBlfContactsKind = 0x4000;
} // namespace

// Records the availability in every case, then builds the window if the configuration allows it
// and none exists. Reporting false later changes the flag but leaves an existing window alone.
void MainWindow::createBlfWindow(bool blfAvailable)
{
    KWO_LOG(2) << "blfAvailable: " << blfAvailable;
    d->m_BlfAvailable = blfAvailable;
    using namespace Zelq::Configuration;
    const Config* config = d->m_Client ? d->m_Client->getConfig() : nullptr;
    if (!blfAvailable || d->m_BlfWindow || !configFlag(config, KTeamTelephony))
        return;
    Zelq::Contacts::Contacts* contacts = session() ? session()->contactsManager().Ptr() : nullptr;
    // Falls back to false when the preference has not been stored.
    const bool teamAlwaysOnTop = Zelq::Setting::Settings(0, session() ? session()->userLocalData() : nullptr)
                                     .value(Zelq::Setting::SettingKey(Zelq::Setting::TeamAlwaysOnTop), false)
                                     .toBool();
    d->m_BlfWindow = new BlfWindow(contacts ? contacts->getContactsModel(kBlfContactsKind) : nullptr, session(),
                                d->m_MenuHandler, d->m_ProvidersFactory, d->m_CommsWindowManager, teamAlwaysOnTop,
                                configFlag(config, KTransferToMenu));
    // Placed once here; afterwards only the Team Telephony command and changed preferences
    // place it again, so moving or resizing the main window leaves it where the user sees it.
    positionBlfWindow();
}

// Also stores the wish to see the team window in the user's settings. It does not create the
// window: if createBlfWindow() has not built one, a log entry is all that happens.
void MainWindow::showBlfWindow()
{
    auto* blf = qobject_cast<BlfWindow*>(d->m_BlfWindow.data());
    if (!blf) {
        KWO_LOG(4) << Q_FUNC_INFO << " condition: ( m_BlfWindow ) failed";
        return;
    }
    Zelq::Setting::Settings(0, session() ? session()->userLocalData() : nullptr)
        .setValue(Zelq::Setting::SettingKey(Zelq::Setting::ShowTeamWindow), true);
    // Shown before it is placed, because positionBlfWindow() does nothing while the main window is
    // minimised or hidden, and the team window comes up even then.
    blf->showAndActivate();
    positionBlfWindow();
}

// Without a visible main window there is no useful place to stand next to, so both the move and
// the settings update are skipped.
void MainWindow::positionBlfWindow()
{
    auto* blf = qobject_cast<BlfWindow*>(d->m_BlfWindow.data());
    if (!blf || isWindowMinimizedOrHidden())
        return;
    // The screen is matched first, so that the position is worked out with both windows on the
    // same one.
    if (screen() && blf->screen() != screen())
        blf->setScreen(screen());
    blf->positionNextTo(frameGeometry());
    blf->updateSettings();
}

void MainWindow::onOpenAdvancedPresenceDialog()
{
    // The model is built once, with the session current at the first opening, and reused for as
    // long as it lives.
    if (!d->m_RecentNumbersModel) {
        Zelq::Sessions::SessionManagerBase* current = session();
        auto* model = new Models::RecentNumbersModel(
            current ? current->userLocalData() : nullptr, current,
            current ? current->contactsManager() : Zelq::Utils::SharedPointer<Zelq::Contacts::Contacts>(),
            current ? current->searchController() : nullptr, this);
        if (Utils::PresenceHelper* presence = d->m_ProvidersFactory ? d->m_ProvidersFactory->getPresenceHelper() : nullptr) {
            // The signal connected below tells of later changes only, so the number already set
            // has to be added by hand.
            model->addOwnPresenceTransferNumber(presence->getOwnPresenceTransferNumber());
            CHECKED_CONNECT(presence, &Utils::PresenceHelper::ownPresenceTransferNumberChanged, model,
                            &Models::RecentNumbersModel::addOwnPresenceTransferNumber);
        }
        d->m_RecentNumbersModel = model;
        // Sent after the member is assigned, so a listener that calls getRecentNumbersModel() gets
        // the new model.
        emit recentNumbersModelChanged();
    }
    setShowVidizaPresenceDialog(true);
    doShowAndActivate(true, false);
}

// Creates the configure action and lets it open the presence rules page. Without a factory or
// helper the report is dropped.
void MainWindow::presenceRulesEnabled()
{
    Utils::PresenceHelper* presence = d->m_ProvidersFactory ? d->m_ProvidersFactory->getPresenceHelper() : nullptr;
    if (!presence)
        return;
    presence->createConfigureAction();
    // The session reports this again after a reconnection.
    UNIQUE_CONNECT(presence, &Utils::PresenceHelper::configureActionTriggered, this, &MainWindow::openPresenceRules);
}

void MainWindow::openPresenceRules() { emit openSettingsPage(5, 17); }

void MainWindow::openCallCenterQueuesSettings() { emit openSettingsPage(5, 18); }

// Builds the search behind the advanced presence dialog, once at a time. A missing executive
// handler and an already existing manager are refused with the same log entry; a false assistant
// status ends the method without one.
void MainWindow::createAdvancePresenceSearch()
{
    Zelq::Controllers::ExecutiveHandler* executives = session() ? session()->getExecutiveHandler() : nullptr;
    if (!executives || d->m_AdvPresenceSearchManager) {
        KWO_LOG(4) << Q_FUNC_INFO << " condition: ( executiveHandler && !m_AdvPresenceSearchManager ) failed";
        return;
    }
    if (!executives->getPersonalAssistantQorxStatus())
        return;
    const int mode = Zelq::Setting::Settings::isPluvoVariant() ? 2 : 4;
    // session() needs no check here: the executive handler above could only come from an existing
    // session.
    d->m_AdvPresenceSearchManager =
        new Utils::Search::SearchManager(session(), session()->searchController(), nullptr, mode, nullptr, this);
    // Two properties change at once, since getAdvPresenceContactModel() takes its model from this
    // manager.
    emit advPresenceSearchManagerChanged();
    emit advPresenceContactModelChanged();
}

// Hands the presence models of the current searches to the handler. The search manager must exist
// by then; if it does not, nothing is added and this method does not try again by itself.
void MainWindow::onPresenceOnDemandFeatureEnabled()
{
    Zelq::Presence::PresenceOnDemandHandler* handler = session() ? session()->presenceOnDemandHandler() : nullptr;
    if (!handler || !d->m_SearchManager)
        return;
    for (Utils::Search::Search* search : d->m_SearchManager->getContactsPageSearches())
        handler->addModel(search->getResults()->getModel(Zelq::Contacts::ContactsImpl::PresenceKind));
    // The enterprise directory search is fetched separately and may be absent.
    if (Utils::Search::Search* directory = d->m_SearchManager->getQorxEnterpriseSearch())
        handler->addModel(directory->getResults()->getModel(Zelq::Contacts::ContactsImpl::PresenceKind));
}

} // namespace QML
