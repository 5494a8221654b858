#include <Zelq/Services/ShortcutDialController.h>

#include <Zelq/Sessions/SessionManagerBase.h>
#include <Zelq/Setting/Settings.h>

#include "Simulation/Parts.h"

namespace Zelq {
namespace Services {

ShortcutDialController::ShortcutDialController(QObject* parent) : QObject(parent) {}

void ShortcutDialController::shortcutKeySequenceChanged()
{
    auto* session = qobject_cast<Sessions::SessionManagerBase*>(m_Session.data());
    const Setting::Settings user(0, session ? session->userLocalData() : nullptr);
    m_HotKeyEnabled = user.value(Setting::SettingKey(Setting::UserKey::HighlightToCall), false).toBool();
    m_HotKeySequence = user.value(Setting::SettingKey(Setting::UserKey::HighlightToCallKeys), QString()).toString();
    Simulation::recordRequest(QStringLiteral("shortcutDial.keySequenceChanged"),
                              {{QStringLiteral("enabled"), m_HotKeyEnabled},
                               {QStringLiteral("keySequence"), m_HotKeySequence}});
}

} // namespace Services
} // namespace Zelq
