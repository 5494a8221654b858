/*
 * Backs the window for choosing what to share. The application list is filled on construction and
 * rebuilt at each show. startShare and startApplicationShare record the choice on the session's
 * ShareBrix and then have the share handler start. The session is held through a QPointer, so it
 * reads as null once it has been destroyed. Closing goes through handleClose, which may switch
 * Aero back on before it emits closed.
 */
#include "libqml/components/share_selector.h"

#include "Utils/connect_check.h"
#include "Utils/window_manager.h"

#include <Kwo/Core/Logging/Logger.h>
#include <Zelq/Controllers/CommunicationSession.h>
#include <Zelq/Controllers/ShareHandler.h>
#include <Zelq/Setting/SettingKey.h>
#include <Zelq/Setting/Settings.h>
#include <Zelq/Share/ShareBrix.h>

#include <BrixClient/ScrapingObject.h>
#include <BrixClient/ScrapingObjectManager.h>

namespace QML {

namespace {
const QSize kMinimumSize(608, 448);
} // namespace

ShareSelector::ShareSelector(Zelq::Controllers::CommunicationSession* session, bool alwaysOnTop, QWindow* parent)
    : Window(alwaysOnTop, false, true, parent)
    , m_Session(session)
{
    if (session)
        CHECKED_CONNECT(session, &QObject::destroyed, this, &ShareSelector::sessionDeleted);
    // CustomizeWindowHint turns off the default title bar hints, so the title, system menu and
    // close button are asked for by name. The minimize button is cleared separately because the
    // inherited flags may contain it.
    Qt::WindowFlags windowFlags = flags() | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
        | Qt::CustomizeWindowHint | Qt::WindowCloseButtonHint;
    windowFlags &= ~Qt::WindowMinimizeButtonHint;
    // The stored setting is consulted only if the caller did not ask for on-top, and only here:
    // changing it later does not affect a window that already exists.
    const bool onTop = alwaysOnTop
        || Zelq::Setting::Settings(1)
               .value(Zelq::Setting::SettingKey(Zelq::Setting::ApplicationKey::AlwaysOnTop), false)
               .toBool();
    if (onTop)
        windowFlags |= Qt::WindowStaysOnTopHint;
    setFlags(windowFlags);
    setTitle(tr("Share"));
    refreshApplications();
}

ShareSelector::~ShareSelector() = default;

QObject* ShareSelector::getSession() const { return m_Session; }

QObject* ShareSelector::getShare() const { return m_Session ? m_Session->getShare() : nullptr; }

QList<QObject*> ShareSelector::getApplications() const { return m_Applications; }

void ShareSelector::refreshApplications()
{
    // The order matters: m_Applications must hold the new objects when applicationsChanged makes
    // the view read the property again, and the old ones may go only after that. deleteLater
    // postpones their destruction to the event loop, so code of the view that is still running
    // keeps valid objects.
    const QList<QObject*> old = m_Applications;
    m_Applications.clear();
    for (BrixClient::ScrapingObject* application : BrixClient::ScrapingObjectManager::getApplications(this))
        m_Applications << application;
    emit applicationsChanged();
    // The view's tiles let go of the old list first.
    for (QObject* gone : old)
        gone->deleteLater();
}

void ShareSelector::startApplicationShare(qint64 pid)
{
    Zelq::Controllers::ShareHandler* handler = m_Session ? m_Session->getShareHandler() : nullptr;
    GUARD_RETURN(handler);
    KWO_LOG(1) << "Starting share of application " << pid;
    // A non-null handler implies a live session, so m_Session can be used here. The choice has to
    // be recorded before startShare. A share of another type skips this step, and the handler is
    // started all the same.
    if (auto* share = qobject_cast<Zelq::Share::ShareBrix*>(m_Session->getShare()))
        share->setCurrentApplication(pid);
    handler->startShare();
}

void ShareSelector::startShare(int display)
{
    Zelq::Controllers::ShareHandler* handler = m_Session ? m_Session->getShareHandler() : nullptr;
    GUARD_RETURN(handler);
    KWO_LOG(1) << "Starting share of display " << display;
    if (auto* share = qobject_cast<Zelq::Share::ShareBrix*>(m_Session->getShare()))
        share->setCurrentDisplay(display);
    handler->startShare();
}

void ShareSelector::reEnableAero()
{
    auto* share = m_Session ? qobject_cast<Zelq::Share::ShareBrix*>(m_Session->getShare()) : nullptr;
    if (!share)
        return;
    // In any state other than these three, Aero is left as it is, so closing the selector does not
    // change it under a share in progress.
    const int state = share->getState();
    if (state == Zelq::Share::ShareBase::None || state == Zelq::Share::ShareBase::Joined
        || state == Zelq::Share::ShareBase::ViewingShare)
        share->setAero(true);
}

bool ShareSelector::handleClose()
{
    // Done before closed is emitted, since a listener may react by disposing of the window.
    // Returning true lets the close proceed.
    reEnableAero();
    emit closed();
    return true;
}

QSize ShareSelector::computeMinimumSize() const { return kMinimumSize; }

void ShareSelector::showEvent(QShowEvent* event)
{
    // The list from construction may be out of date by now, so it is rebuilt before the base class
    // handles the show.
    refreshApplications();
    Utils::WindowManager::keepWindowInsideScreen(this, width(), height());
    Window::showEvent(event);
}

} // namespace QML
