#pragma once

#include <QObject>
#include <QQuickImageProvider>

namespace Zelq {
namespace Models {
class Timeline;
}
}

namespace Utils {

// The counts behind the history badges, mirrored from the history model, and the
// "badge" image provider that draws the warning badge.
class BadgeHandler : public QObject, public QQuickImageProvider
{
    Q_OBJECT
    Q_PROPERTY(int badgeCount READ badgeCount NOTIFY badgeCountChanged)
    Q_PROPERTY(int missedChatCount READ missedChatCount NOTIFY missedChatCountChanged)
    Q_PROPERTY(int missedCallCount READ missedCallCount NOTIFY missedCallCountChanged)
    Q_PROPERTY(int voicemailCount READ voicemailCount NOTIFY voiceMailCountChanged)
public:
    // Without a timeline every count stays 0. imageType is a QQmlImageProviderBase::ImageType.
    BadgeHandler(Zelq::Models::Timeline* timeline, int imageType, QObject* parent = nullptr);
    ~BadgeHandler() override;

    int badgeCount() const { return m_MissedChatCount + m_MissedCallCount + m_VoicemailCount; }
    int missedChatCount() const { return m_MissedChatCount; }
    int missedCallCount() const { return m_MissedCallCount; }
    int voicemailCount() const { return m_VoicemailCount; }

    QPixmap requestPixmap(const QString& id, QSize* size, const QSize& requestedSize) override;
    QImage requestImage(const QString& id, QSize* size, const QSize& requestedSize) override;

    // The engine deletes the providers it holds, so it gets a drawing twin of its own
    // instead of this QObject, which its parent deletes.
    QQmlImageProviderBase* createImageProvider() const;

signals:
    void badgeCountChanged();
    void missedChatCountChanged();
    void missedCallCountChanged();
    void voiceMailCountChanged();

protected slots:
    void onMissedChatCountChanged();
    void onMissedCallCountChanged();
    void onNewVoiceMailCountChanged();

private:
    int m_MissedChatCount = 0;
    int m_MissedCallCount = 0;
    int m_VoicemailCount = 0;
};

} // namespace Utils
