/*
 * Owns a separate window that plays the held voicemail entry full screen. setEntry() passes the
 * entry on to the window, the enterFullScreen() signal drives it through showFullScreen(), and the
 * window's exitFullScreen() is relayed under the same name. Both requests get the window from
 * ensureWindow(), which makes one when the guarded pointer is null.
 */
#include "libqml/items/full_screen_video.h"

#include "Utils/connect_check.h"
#include "libqml/items/full_screen_video_window.h"

#include <Zelq/Models/TimelineEntryVoiceMail.h>

namespace QML {

using Zelq::Models::TimelineEntryVoiceMail;

FullScreenVideo::FullScreenVideo(QQuickItem* parent) : QQuickItem(parent)
{
    ensureWindow();
    CHECKED_CONNECT(this, &FullScreenVideo::enterFullScreen, this, &FullScreenVideo::showFullScreen);
}

FullScreenVideo::~FullScreenVideo()
{
    delete m_Window.data();
}

QObject* FullScreenVideo::entry() const { return m_Entry.data(); }

FullScreenVideoWindow* FullScreenVideo::fullScreenWindow() const { return m_Window.data(); }

void FullScreenVideo::setEntry(QObject* object)
{
    auto* entry = qobject_cast<TimelineEntryVoiceMail*>(object);
    // The same entry still goes on when the window is gone, so that it is made again, without
    // entryChanged().
    if (entry == m_Entry.data() && m_Window)
        return;
    const bool changed = entry != m_Entry.data();
    m_Entry = entry;
    ensureWindow()->setVoiceMailEntry(entry);
    if (changed)
        emit entryChanged(entry);
}

void FullScreenVideo::showFullScreen(bool continuePlayback)
{
    ensureWindow()->enterFullScreen(continuePlayback);
}

FullScreenVideoWindow* FullScreenVideo::ensureWindow()
{
    if (m_Window)
        return m_Window;
    // No parent: a top-level window of its own, deleted with the item.
    m_Window = new FullScreenVideoWindow(nullptr);
    m_Window->setVoiceMailEntry(m_Entry);
    CHECKED_CONNECT(m_Window.data(), &FullScreenVideoWindow::exitFullScreen, this,
                    &FullScreenVideo::exitFullScreen);
    return m_Window;
}

} // namespace QML
