#pragma once

#include <QPointer>
#include <QQuickItem>

namespace Zelq {
namespace Models {
class TimelineEntryVoiceMail;
}
} // namespace Zelq

namespace QML {

class FullScreenVideoWindow;

// Placed beside the inline voicemail player: continues the entry's video full screen in a
// window of its own. The item keeps the entry, so a window that the system closed is made
// again, bound to it, at the next entry write or full-screen request.
class FullScreenVideo : public QQuickItem
{
    Q_OBJECT
    Q_PROPERTY(QObject* entry READ entry WRITE setEntry NOTIFY entryChanged)
public:
    explicit FullScreenVideo(QQuickItem* parent = nullptr);
    ~FullScreenVideo() override;

    QObject* entry() const;
    void setEntry(QObject* entry);

    // The current window; null after the system closed it until it is needed again.
    FullScreenVideoWindow* fullScreenWindow() const;

signals:
    void entryChanged(QObject* entry);
    void enterFullScreen(bool continuePlayback);
    void exitFullScreen(bool continuePlayback, bool mediaAtEnd);

private slots:
    void showFullScreen(bool continuePlayback);

private:
    FullScreenVideoWindow* ensureWindow();

    QPointer<FullScreenVideoWindow> m_Window;
    QPointer<Zelq::Models::TimelineEntryVoiceMail> m_Entry;
};

} // namespace QML
