#pragma once

#include <QObject>
#include <QPointer>

class QQmlImageProviderBase;

namespace Zelq {
namespace Models {
class Timeline;
}
}

namespace Utils {

// The counts the history badges show, and the image provider that draws a badge.
class BadgeHandler : public QObject
{
    Q_OBJECT
    Q_PROPERTY(int missedCallsCount READ missedCallsCount NOTIFY missedCallsCountChanged)
    Q_PROPERTY(int missedChatsCount READ missedChatsCount NOTIFY missedChatsCountChanged)
    Q_PROPERTY(int unreadVoiceMailsCount READ unreadVoiceMailsCount NOTIFY unreadVoiceMailsCountChanged)
public:
    // Without a timeline every count stays 0. imageType is a QQmlImageProviderBase::ImageType.
    BadgeHandler(Zelq::Models::Timeline* timeline, int imageType, QObject* parent = nullptr);

    int missedCallsCount() const;
    int missedChatsCount() const;
    int unreadVoiceMailsCount() const;

    // A new provider of the image type, for the engine to own ("badge"). It serves
    // "infoBadge/<count>"; it outlives this handler safely.
    QQmlImageProviderBase* createImageProvider();

signals:
    void missedCallsCountChanged();
    void missedChatsCountChanged();
    void unreadVoiceMailsCountChanged();

private:
    QPointer<Zelq::Models::Timeline> m_Timeline;
    int m_ImageType;
};

} // namespace Utils
