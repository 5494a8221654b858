/*
 * Remembers, when a call is made or answered, whether the window was out of sight, and acts on it
 * when the model of active communications becomes empty. There are two separate paths: with the
 * Sfb windowing model m_GoToBackground leads to closing the window, otherwise m_NeedsToMinimize
 * and m_MinimizeAddress lead to minimising it. The state has to be recorded before anything brings
 * the window up, and several handlers cancel the minimising when the user turns to something else.
 */
#include "libqml/components/main_window_p.h"

#include "Providers/default_call_action_provider.h"
#include "app_context.h"

#include <Kwo/Core/Logging/Logger.h>
#include <Zelq/Controllers/CommsSessionController.h>
#include <Zelq/Models/ActiveCommsModel.h>
#include <Zelq/Sessions/SessionManagerBase.h>

namespace QML {

// A call the user did not start here leaves the window as it found it: out of sight again
// once the last communication ends, unless the user took the window up in between.

bool MainWindow::needsToMinimize() const { return d->m_NeedsToMinimize; }

// Ignored while the Sfb windowing model is on, because m_GoToBackground does this job there. The
// remembered address is left as it is.
void MainWindow::setNeedsToMinimize(bool needsToMinimize)
{
    if (!session() || !session()->isSfbWindowingModelEnabled())
        d->m_NeedsToMinimize = needsToMinimize;
}

bool MainWindow::isWindowMinimizedOrHidden() const
{
    // A minimised window may also be maximised underneath: the flag decides.
    return !isVisible() || (windowStates() & Qt::WindowMinimized);
}

void MainWindow::setGoToBackground()
{
    // The old value is kept by the OR. If a first call found the window minimised and a second
    // comes while it is on screen, the flag stays true and the window still goes away at the end.
    d->m_GoToBackground = d->m_GoToBackground || isWindowMinimizedOrHidden();
    KWO_LOG(2) << "Needs to go to background: " << d->m_GoToBackground;
}

// Reports through canSucceed whether the call may go ahead. With the Sfb windowing model that is
// the state of the default call action, or the caller's own value if no provider is found; without
// the model it is set to true.
void MainWindow::handleAboutToMakeLyncCall(const QString& jid, bool& canSucceed)
{
    if (session() && session()->isSfbWindowingModelEnabled()) {
        // Must come before doShowAndActivate() below, which would bring the window up and hide the
        // state to be recorded.
        setGoToBackground();
        AppContext* application = AppContext::instance();
        if (Providers::DefaultCallActionProvider* defaultCall =
                application ? application->getDefaultCallActionProvider() : nullptr)
            canSucceed = defaultCall->isDefaultCallActionEnabled();
        if (!canSucceed) {
            // The user has to see that nothing was placed.
            KWO_LOG(3) << "Default call action NOT enabled.";
            doShowAndActivate(true);
        }
        return;
    }
    // Here just a minimised window counts; a hidden one does not, unlike in setGoToBackground().
    d->m_NeedsToMinimize = d->m_NeedsToMinimize || windowState() == Qt::WindowMinimized;
    // Each new call replaces the address, so later events are compared with the latest one called.
    d->m_MinimizeAddress = jid;
    canSucceed = true;
    KWO_LOG(2) << "Needs to minimize: " << d->m_NeedsToMinimize;
}

void MainWindow::handleAboutToAnswerCall()
{
    if (session() && session()->isSfbWindowingModelEnabled())
        setGoToBackground();
}

// Has to run as a slot of the active communications model: the model is taken from sender(), so a
// direct call finds none and returns. While rows remain, the flags are kept for a later change.
void MainWindow::activeCallsCountChanged()
{
    if (!d->m_GoToBackground && !d->m_NeedsToMinimize)
        return;
    auto* model = qobject_cast<Zelq::Models::ActiveCommsModel*>(sender());
    if (!model || model->rowCount() != 0)
        return;
    if (d->m_GoToBackground) {
        KWO_LOG(2) << "Go to background after actions.";
        // Cleared before sessions and window are closed, so a nested call of this slot would not
        // enter the block again.
        d->m_GoToBackground = false;
        if (Zelq::Controllers::CommsSessionController* comms = session() ? session()->commsSessionController() : nullptr)
            comms->closeAllSessions();
        if (close())
            KWO_LOG(2) << "Closed window after calls";
        else
            KWO_LOG(2) << "Failed to close window after calls";
    }
    if (d->m_NeedsToMinimize) {
        KWO_LOG(2) << "Minimize after actions.";
        disableAutoMinimize();
        showMinimized();
    }
}

// Drops both the flag and the address, but leaves them untouched under the Sfb windowing model.
void MainWindow::disableAutoMinimize()
{
    if (session() && session()->isSfbWindowingModelEnabled())
        return;
    KWO_LOG(2) << "Disabling auto minimize";
    d->m_NeedsToMinimize = false;
    d->m_MinimizeAddress.clear();
}

void MainWindow::windowAlwaysOnTopChanged(bool onTop)
{
    // Switching the option off again does not bring a cancelled minimise back.
    if (onTop)
        disableAutoMinimize();
}

void MainWindow::windowFullScreenChanged()
{
    if (isFullscreen())
        disableAutoMinimize();
}

// Turning to the chat of the called address keeps the plan to minimise; turning to another chat
// cancels it.
void MainWindow::handleChatChangedActivityToDisableMinimize(const QString& jid)
{
    if (jid != d->m_MinimizeAddress)
        disableAutoMinimize();
}

// The opposite test to the chat handler above: a matching address clears the flag, and the address
// itself is kept.
void MainWindow::onHandleCallAddedToDisableMinimize(const QString& jid)
{
    if (jid == d->m_MinimizeAddress)
        setNeedsToMinimize(false);
}

void MainWindow::handleBackgroundActivation()
{
    KWO_LOG(0) << "Background activation asked for";
    requestActivate();
}

} // namespace QML
