#pragma once

#include "libqml/window/window.h"

#include <QPointer>
#include <QUrl>

namespace Zelq {
namespace Models {
class TimelineEntryVoiceMail;
}
} // namespace Zelq

namespace QML {

// Continues a video voicemail full screen with its own player and hands the playback
// position back to the entry when the user leaves.
class FullScreenVideoWindow : public Window
{
    Q_OBJECT
    Q_PROPERTY(QUrl mediaSource READ mediaSource NOTIFY mediaSourceChanged)
    Q_PROPERTY(qint64 mediaPosition READ mediaPosition NOTIFY mediaPositionChanged)
public:
    explicit FullScreenVideoWindow(QWindow* parent = nullptr);

    QUrl mediaSource() const;
    qint64 mediaPosition() const;
    Zelq::Models::TimelineEntryVoiceMail* voiceMailEntry() const;
    void setVoiceMailEntry(Zelq::Models::TimelineEntryVoiceMail* entry);

    QSize computeMinimumSize() const override;

public slots:
    void enterFullScreen(bool continuePlayback);
    void exitFullScreenAndHide(bool continuePlayback, bool mediaAtEnd);
    void setMediaPosition(qint64 position);

signals:
    void mediaSourceChanged(const QUrl& mediaSource);
    void mediaPositionChanged(qint64 mediaPosition);
    void exitFullScreen(bool continuePlayback, bool mediaAtEnd);
    void playMedia();

private slots:
    void entryMediaPathChanged();

private:
    QPointer<Zelq::Models::TimelineEntryVoiceMail> m_Entry;
};

} // namespace QML
