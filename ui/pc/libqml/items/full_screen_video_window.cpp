#include "libqml/items/full_screen_video_window.h"

#include "Utils/connect_check.h"

#include <Zelq/Models/TimelineEntryVoiceMail.h>

#include <QTimer>

namespace QML {

using Zelq::Models::TimelineEntryVoiceMail;

namespace {
// Lets the player load the media before it is started.
constexpr int kPlayDelayMs = 50;
} // namespace

FullScreenVideoWindow::FullScreenVideoWindow(QWindow* parent) : Window(true, false, true, parent)
{
    // Sized from the document first; afterwards the document follows the window.
    setResizeMode(QQuickView::SizeViewToRootObject);
    loadQML(QStringLiteral("qrc:/windows/MainWindow/History/VoiceMailFullScreenVideo.qml"), true);
    setResizeMode(QQuickView::SizeRootObjectToView);
}

QUrl FullScreenVideoWindow::mediaSource() const
{
    return m_Entry ? QUrl::fromUserInput(m_Entry->getMediaPath()) : QUrl();
}

qint64 FullScreenVideoWindow::mediaPosition() const { return m_Entry ? m_Entry->getMediaPosition() : 0; }

TimelineEntryVoiceMail* FullScreenVideoWindow::voiceMailEntry() const { return m_Entry.data(); }

void FullScreenVideoWindow::setVoiceMailEntry(TimelineEntryVoiceMail* entry)
{
    if (entry == m_Entry.data())
        return;
    if (m_Entry)
        disconnect(m_Entry.data(), nullptr, this, nullptr);
    m_Entry = entry;
    // No entry: nothing to follow, and the properties read empty.
    if (entry) {
        CHECKED_CONNECT(entry, &TimelineEntryVoiceMail::mediaPathChanged, this,
                        &FullScreenVideoWindow::entryMediaPathChanged);
        CHECKED_CONNECT(entry, &TimelineEntryVoiceMail::mediaPositionChanged, this,
                        &FullScreenVideoWindow::mediaPositionChanged);
    }
    emit mediaSourceChanged(mediaSource());
    emit mediaPositionChanged(mediaPosition());
}

QSize FullScreenVideoWindow::computeMinimumSize() const { return QSize(300, 200); }

void FullScreenVideoWindow::enterFullScreen(bool continuePlayback)
{
    // The player loads the file and seeks to where the inline player stopped.
    emit mediaSourceChanged(mediaSource());
    emit mediaPositionChanged(mediaPosition());
    showFullScreenAtOnce();
    // Space and Escape are the window's own keys: it takes the keyboard when it appears.
    requestActivate();
    if (continuePlayback)
        QTimer::singleShot(kPlayDelayMs, Qt::CoarseTimer, this, &FullScreenVideoWindow::playMedia);
}

void FullScreenVideoWindow::exitFullScreenAndHide(bool continuePlayback, bool mediaAtEnd)
{
    emit exitFullScreen(continuePlayback, mediaAtEnd);
    hideKeepingState();
}

void FullScreenVideoWindow::setMediaPosition(qint64 position)
{
    if (m_Entry)
        m_Entry->setMediaPosition(position);
}

void FullScreenVideoWindow::entryMediaPathChanged() { emit mediaSourceChanged(mediaSource()); }

} // namespace QML
