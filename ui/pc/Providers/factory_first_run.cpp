// First-run questions of the calling-application and calendar integrations.
#include "Providers/factory.h"

#include "Dialogs/message_window.h"
#include "Utils/connect_check.h"

#include <Zelq/Configuration/Config.h>
#include <Zelq/Configuration/ConfigKey.h>
#include <Zelq/Controllers/OutlookCalendar.h>
#include <Zelq/RegisterCallProtocol/RegisterCallProtocolHelper.h>
#include <Zelq/Sessions/SessionManagerBase.h>
#include <Zelq/Setting/Settings.h>
#include <Zelq/Utils/SettingsValueBool.h>

#include <QCoreApplication>

namespace Providers {

namespace {
using Zelq::Setting::SettingKey;
using Zelq::Utils::SettingsValueBool;
} // namespace

// Asks whether the key is present, not what it holds, so a stored "no" counts as answered just
// like a stored "yes". The key is looked up in store 1, without any user data, so the answer is
// not tied to the signed-in user.
bool Factory::checkCallProtocolFirstRun()
{
    return !Zelq::Setting::Settings(1).contains(SettingKey(Zelq::Setting::ApplicationKey::RegisterToCall));
}

// One unanswered feature is enough to ask. A feature counts as unanswered when the configuration
// turns it on and the user's store has no value for it yet; calendar also needs presence. With
// search on but already stored, calendar on and presence off, both parts are false and no question
// is due.
bool Factory::checkOutlookFirstRun() const
{
    Zelq::Configuration::Config* config = m_Session ? m_Session->config() : nullptr;
    // No session or no configuration means nothing can be offered. showOutlookFirstRunDialog then
    // treats the question as already settled.
    if (!config)
        return false;
    const Zelq::Setting::Settings user(0, m_Session->userLocalData());
    const bool search = config->value(Zelq::Configuration::KOutlookContactSearch).toBool()
                        && !user.contains(SettingKey(Zelq::Setting::UserKey::OutlookContactSearch));
    const bool calendar = config->value(Zelq::Configuration::KOutlookCalendar).toBool()
                          && config->value(Zelq::Configuration::KPresenceEnabled).toBool()
                          && !user.contains(SettingKey(Zelq::Setting::UserKey::OutlookCalendar));
    return search || calendar;
}

void Factory::showCallProtocolFirstRunDialog()
{
    if (!checkCallProtocolFirstRun())
        return;
    const QString text =
        tr("Do you want %1 to be the default calling application? You can change these settings later "
           "through the Outgoing Calls section in %2.\nAllow? ")
            .arg(QCoreApplication::applicationName(), tr("Options"));
    Dialogs::MessageWindow* dialog = Dialogs::MessageWindow::showQuestion(
        tr("Default Calling Application"), text, isWindowAlwaysOnTop(),
        QDialogButtonBox::Yes | QDialogButtonBox::No, false, false, nullptr);
    using Helper = Zelq::RegisterCallProtocol::RegisterCallProtocolHelper;
    Helper* helper = m_Session ? m_Session->callProtocolHelper() : nullptr;
    if (!helper)
        return;
    // The first bool carries the answer, so a refusal reaches the helper as well. With the helper
    // as the context object, Qt drops the connection if the helper is destroyed while the question
    // is open.
    CHECKED_CONNECT(dialog, &Dialogs::MessageWindow::accepted, helper,
                    [helper](bool accepted, bool) { helper->callProtocolQueryResponse(accepted); });
    // Watches the same key that checkCallProtocolFirstRun looks for. If the value changes while
    // the question is open, the question is settled and the window closes. The queued connection
    // delays the close until control is back in the event loop, after the code that changed the
    // value has finished.
    auto* callHandler = new SettingsValueBool(1, SettingKey(Zelq::Setting::ApplicationKey::RegisterToCall),
                                              false, nullptr, dialog);
    CHECKED_CONNECT(callHandler, &SettingsValueBool::valueChanged, dialog, &Dialogs::MessageWindow::close,
                    Qt::QueuedConnection);
}

// Ends in outlookFirstRunQueryAccepted on both paths: at once when there is nothing to ask,
// otherwise when the window reports messageAccepted. Code waiting for that signal therefore needs
// no separate case for users who are not asked.
void Factory::showOutlookFirstRunDialog()
{
    if (!checkOutlookFirstRun()) {
        emit outlookFirstRunQueryAccepted();
        return;
    }
    const QString text =
        tr("If you have Outlook installed on your computer, you can allow the client to search your "
           "Outlook contacts and observe calendar events. To do this you need to allow %1 to access the "
           "information in Outlook.\n\nYou can change these settings later through the Integrations "
           "section in %2.\nAllow? ")
            .arg(QCoreApplication::applicationName(), tr("Options"));
    Dialogs::MessageWindow* dialog = Dialogs::MessageWindow::showQuestion(
        tr("Outlook integration"), text, isWindowAlwaysOnTop(), QDialogButtonBox::Yes | QDialogButtonBox::No,
        false, false, nullptr);
    CHECKED_CONNECT(dialog, &Dialogs::MessageWindow::messageAccepted, this,
                    &Factory::outlookFirstRunQueryAccepted);
    Zelq::Databases::UserLocalData* userData = m_Session ? m_Session->userLocalData() : nullptr;
    using Calendar = Zelq::Controllers::OutlookCalendar;
    // The calendar controller may be absent. Its answer and its setting are then left out, while
    // the session and the contact search below are still connected.
    if (Calendar* calendar = m_Session ? m_Session->outlookCalendar() : nullptr) {
        CHECKED_CONNECT(dialog, &Dialogs::MessageWindow::accepted, calendar,
                        [calendar](bool accepted, bool) { calendar->outlookQueryResponse(accepted); });
        auto* calendarVal = new SettingsValueBool(0, SettingKey(Zelq::Setting::UserKey::OutlookCalendar), false,
                                                  userData, dialog);
        CHECKED_CONNECT(calendarVal, &SettingsValueBool::valueChanged, dialog, &Dialogs::MessageWindow::close,
                        Qt::QueuedConnection);
    }
    if (m_Session)
        CHECKED_CONNECT(dialog, &Dialogs::MessageWindow::accepted, m_Session.data(),
                        &Zelq::Sessions::SessionManagerBase::outlookFirstRunDialogAccepted);
    // The one question covers two settings, so each has its own watcher, and a change to either
    // closes the window.
    auto* searchVal = new SettingsValueBool(0, SettingKey(Zelq::Setting::UserKey::OutlookContactSearch), false,
                                            userData, dialog);
    CHECKED_CONNECT(searchVal, &SettingsValueBool::valueChanged, dialog, &Dialogs::MessageWindow::close,
                    Qt::QueuedConnection);
}

} // namespace Providers
