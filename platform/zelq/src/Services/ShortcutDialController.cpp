/*
 * Dials the text highlighted anywhere on the desktop when a global key combination is pressed.
 * init only remembers the session; shortcutKeySequenceChanged reads the user's settings and grabs
 * or releases the keys, so it has to run after init. A press then goes through hotKeyPressed to
 * dial.
 */
#include <Zelq/Services/ShortcutDialController.h>

#include <Zelq/Sessions/SessionManagerBase.h>
#include <Zelq/Setting/Settings.h>

#include "Services/GlobalHotKey.h"
#include "Simulation/Parts.h"

#include <Kwo/Core/Logging/Logger.h>

#include <QClipboard>
#include <QGuiApplication>
#include <QKeySequence>

namespace Zelq {
namespace Services {

ShortcutDialController::ShortcutDialController(QObject* parent)
    : QObject(parent), m_HotKey(new GlobalHotKey(this))
{
    connect(m_HotKey, &GlobalHotKey::activated, this, &ShortcutDialController::hotKeyPressed);
}

ShortcutDialController::~ShortcutDialController() = default;

void ShortcutDialController::init(QObject* session)
{
    // Without this, the end of the earlier session would release the combination grabbed for the
    // new one.
    if (m_Session)
        disconnect(m_Session, &QObject::destroyed, m_HotKey, nullptr);
    m_Session = session;
    // Signed out, the combination goes back to the other programs.
    if (session)
        connect(session, &QObject::destroyed, m_HotKey, [hotKey = m_HotKey] { hotKey->setKeys(QKeySequence()); });
}

bool ShortcutDialController::isHotKeyRegistered() const { return m_HotKey->isGrabbed(); }

void ShortcutDialController::shortcutKeySequenceChanged()
{
    // Null when there is no session or it is of another type; no keys are grabbed then, whatever
    // the settings say.
    auto* session = qobject_cast<Sessions::SessionManagerBase*>(m_Session.data());
    const Setting::Settings user(0, session ? session->userLocalData() : nullptr);
    m_HotKeyEnabled = user.value(Setting::SettingKey(Setting::UserKey::HighlightToCall), false).toBool();
    m_HotKeySequence = user.value(Setting::SettingKey(Setting::UserKey::HighlightToCallKeys), QString()).toString();
    // An empty sequence makes setKeys release: a stored "Ctrl+D" with the setting off leaves
    // nothing grabbed.
    const QKeySequence keys = m_HotKeyEnabled && session
                                  ? QKeySequence::fromString(m_HotKeySequence, QKeySequence::PortableText)
                                  : QKeySequence();
    m_HotKey->setKeys(keys);
    // Records what was really grabbed, since setKeys may fail although the setting is on.
    Simulation::recordRequest(QStringLiteral("shortcutDial.keySequenceChanged"),
                              {{QStringLiteral("enabled"), m_HotKeyEnabled},
                               {QStringLiteral("keySequence"), m_HotKeySequence},
                               {QStringLiteral("registered"), m_HotKey->isGrabbed()}});
}

void ShortcutDialController::hotKeyPressed()
{
    const QClipboard* clipboard = QGuiApplication::clipboard();
    // The selection is the text merely highlighted, not copied; where the platform has none, the
    // press ends in the log line below.
    const QString text =
        clipboard && clipboard->supportsSelection() ? clipboard->text(QClipboard::Selection).trimmed() : QString();
    if (text.isEmpty()) {
        KWO_LOG(2) << "Hot key pressed without highlighted text";
        return;
    }
    dial(text, false);
}

} // namespace Services
} // namespace Zelq
