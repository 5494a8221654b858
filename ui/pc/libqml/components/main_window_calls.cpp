#include "libqml/components/main_window.h"

#include "Models/left_pane_button_filter.h"
#include "Providers/factory.h"
#include "Providers/menu_action_provider.h"
#include "Utils/menu_handler.h"
#include "Utils/communications_window_manager.h"
#include "Utils/connect_check.h"
#include "Utils/timeline_ui_helper.h"
#include "application.h"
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
#include <Zelq/Sessions/SessionManagerBase.h>

#include <QAction>
#include <QMenu>

namespace QML {

namespace {
// The contact field that holds the number of the test call.
constexpr int kTestCallNumberField = 20;
} // namespace

void MainWindow::onShortcutCallTriggered(const QString& addr, bool& accepted, bool confirmationRequired)
{
    // The address may be a phone number: only its size is logged.
    KWO_LOG(2) << "Shortcut call of " << addr.size() << " characters, confirmation " << confirmationRequired;
    accepted = true;
}

// Configuration 111 pairs a language with a number; the interface language picks one, the
// first pair with a number is the fallback.

QString MainWindow::testCallNumber() const
{
    Zelq::Configuration::Config* config = m_Client ? m_Client->getConfig() : nullptr;
    const QVariantList pairs = config ? config->value(111).toList() : QVariantList();
    const QString language = Zelq::Setting::Settings(1)
                                 .value(Zelq::Setting::SettingKey(Zelq::Setting::UiLanguage), QStringLiteral("en"))
                                 .toString();
    QString fallback;
    for (const QVariant& pair : pairs) {
        const QVariantList fields = pair.toList();
        const QString pairLanguage = fields.value(0).toString();
        const QString number = fields.value(1).toString();
        if (number.isEmpty())
            continue;
        if (fallback.isEmpty())
            fallback = number;
        if (pairLanguage == language)
            return number;
    }
    return fallback;
}

void MainWindow::initTestCallSource()
{
    const QString number = testCallNumber();
    Zelq::Utils::SharedPointer<Zelq::Contacts::Contacts> contacts =
        session() ? session()->contactsManager() : Zelq::Utils::SharedPointer<Zelq::Contacts::Contacts>();
    if (number.isEmpty() || !contacts || !m_ProvidersFactory)
        return;
    m_TestCallContact = contacts->createContact(-1);
    m_TestCallContact->setAdHoc(true);
    m_TestCallContact->setProperty(Zelq::Contacts::Properties::Key(kTestCallNumberField), number);
    m_TestCallProvider = m_ProvidersFactory->createActionsProvider(this, true, nullptr);
    if (m_TestCallProvider)
        m_TestCallProvider->setActionSource(m_TestCallContact.Ptr());
}

void MainWindow::testCallTriggered()
{
    if (!m_TestCallProvider)
        return;
    using Zelq::Actions::Action;
    Action* video = m_TestCallProvider->getActionById(Action::Id(5));
    Action* action = video && video->isEnabled() ? video : m_TestCallProvider->getActionById(Action::Id(4));
    if (action)
        action->trigger();
}

void MainWindow::callAsExecutiveMenuTriggered(Utils::Menu::MenuItem*) {}

void MainWindow::toggleMicrophoneMuteInOpenCall()
{
    Zelq::MediaEngine::CallControllerBase* calls = session() ? session()->callController() : nullptr;
    Zelq::MediaEngine::CallBasePtr* call = calls ? calls->getActiveCall() : nullptr;
    if (!call)
        return;
    if (call->isMicrophoneMuted())
        call->unmute();
    else
        call->mute();
}

} // namespace QML
