/*
 * Hosts the join view and holds the state it shows: the session, the guest name, the close code
 * and the connecting animation. Setters store a value and then emit a signal, which lets the view
 * follow. A name request from the session runs through guestNameNeeded to the view, and the answer
 * comes back through setGuestName to the participant.
 */
#include "libqml/components/ondrel_login_window.h"

#include "Utils/Menu/menu_bar.h"
#include "Utils/Menu/menu_bar_handler.h"
#include "Utils/Menu/menu_bar_layout.h"
#include "Utils/connect_check.h"
#include "Utils/text_field_actions_handler.h"
#include "app_context.h"

#include <Kwo/Core/Logging/Logger.h>
#include <Zelq/Sessions/OndrelParticipant.h>
#include <Zelq/Sessions/OndrelSession.h>
#include <Zelq/Setting/SettingKey.h>
#include <Zelq/Setting/Settings.h>

#include <QCoreApplication>

namespace QML {

namespace {
constexpr int kMinimumWidth = 492;
constexpr int kMinimumHeight = 380;
} // namespace

OndrelLoginWindow::OndrelLoginWindow(QWindow* parent) : Window(false, false, false, parent)
{
    setTitle(QCoreApplication::applicationName());

    AppContext* app = AppContext::instance();
    m_MenuBarHandler = new Utils::MenuBarHandler(
        Utils::MenuBarLayout(Utils::MenuBar::WindowContext::EOndLoginWindow),
        app ? app->getMenuActionProvider() : nullptr, setTextFieldActionsHandler(nullptr), this);
    // The actions are created and the handler published before loadQML below, so the view finds
    // menuBarHandler while it loads.
    m_MenuBarHandler->createActions();
    setContextProperty(QStringLiteral("menuBarHandler"), m_MenuBarHandler);

    // Assigned directly rather than through setGuestName, which would write the value just read
    // back to the settings and emit a change.
    m_GuestName = Zelq::Setting::Settings(1)
                      .value(Zelq::Setting::GuestName, QString(), false)
                      .toString();

    loadQML(QStringLiteral("qrc:/windows/Ondrel/OndrelLoginWindow.qml"), true);
}

OndrelLoginWindow::~OndrelLoginWindow() = default;

QObject* OndrelLoginWindow::getOndrelSession() const { return m_OndrelSession; }

QString OndrelLoginWindow::getGuestName() const { return m_GuestName; }

Zelq::Sessions::Ondrel::CloseCode OndrelLoginWindow::getCloseCode() const { return m_CloseCode; }

bool OndrelLoginWindow::getConnectingAnimationVisibility() const
{
    return m_ConnectingAnimationVisibility;
}

bool OndrelLoginWindow::handleClose()
{
    emit windowClosed();
    return true;
}

QSize OndrelLoginWindow::computeMinimumSize() const
{
    return QSize(kMinimumWidth, kMinimumHeight);
}

// An object of another type casts to null and therefore counts as clearing the session.
void OndrelLoginWindow::setOndrelSession(QObject* session)
{
    auto* ondSession = qobject_cast<Zelq::Sessions::OndrelSession*>(session);
    if (ondSession == m_OndrelSession)
        return;
    // Drops the old session's connections to this window, so its later name requests no longer
    // reach the view.
    if (m_OndrelSession)
        disconnect(m_OndrelSession, nullptr, this, nullptr);
    m_OndrelSession = ondSession;
    emit ondrelSessionChanged(ondSession);
    if (ondSession)
        CHECKED_CONNECT(ondSession, &Zelq::Sessions::OndrelSession::guestNameNeeded, this,
                        &OndrelLoginWindow::guestNameNeeded);
}

void OndrelLoginWindow::setCloseCode(int closeCode)
{
    const auto code = Zelq::Sessions::Ondrel::CloseCode(closeCode);
    if (code == m_CloseCode)
        return;
    m_CloseCode = code;
    emit closeCodeChanged(code);
}

void OndrelLoginWindow::setConnectingAnimationVisibility(bool visible)
{
    if (visible == m_ConnectingAnimationVisibility)
        return;
    m_ConnectingAnimationVisibility = visible;
    emit connectingAnimationVisibilityChanged();
}

void OndrelLoginWindow::setGuestName(const QString& name)
{
    m_GuestName = name;
    Zelq::Setting::Settings(1).setValue(Zelq::Setting::GuestName, name);
    emit guestNameChanged(name);
}

// Requests for participants that are not guests are ignored.
void OndrelLoginWindow::guestNameNeeded(Zelq::Sessions::OndrelParticipant* participant)
{
    if (!participant || participant->getType() != Zelq::Sessions::OndrelParticipant::Guest)
        return;
    // Connected before the view is asked, so even an immediate answer reaches the participant.
    // Because setGuestName emits for an unchanged name too, confirming the stored name also gets
    // through.
    CHECKED_CONNECT(this, &OndrelLoginWindow::guestNameChanged, participant,
                    &Zelq::Sessions::OndrelParticipant::setName);
    emit askForGuestName();
}

} // namespace QML
