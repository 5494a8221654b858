/*
 * Mirrors the timeline's counts of new chats, new calls and unread voicemails and signals their
 * changes; the badge count is their sum. The constructor connects first and then reads the
 * starting values, and later each slot rereads its own count from the sender. Drawing is left to
 * BadgeImageProvider.
 */
#include "Utils/badge_handler.h"

#include "Utils/badge_image_provider.h"
#include "Utils/connect_check.h"

#include <Zelq/Models/Timeline.h>

namespace Utils {

BadgeHandler::BadgeHandler(Zelq::Models::Timeline* timeline, int imageType, QObject* parent)
    : QObject(parent), QQuickImageProvider(QQmlImageProviderBase::ImageType(imageType))
{
    if (timeline) {
        using Zelq::Models::Timeline;
        CHECKED_CONNECT(timeline, &Timeline::newChatsCountChanged, this, &BadgeHandler::onMissedChatCountChanged);
        CHECKED_CONNECT(timeline, &Timeline::newCallsCountChanged, this, &BadgeHandler::onMissedCallCountChanged);
        CHECKED_CONNECT(timeline, &Timeline::unreadVoiceMailsCountChanged, this,
                        &BadgeHandler::onNewVoiceMailCountChanged);
        m_MissedChatCount = timeline->newChatsCount();
        m_MissedCallCount = timeline->newCallsCount();
        // Read now too: waiting for the first change would hide voicemails already unread.
        m_VoicemailCount = timeline->unreadVoiceMailsCount();
    }
    emit badgeCountChanged();
}

BadgeHandler::~BadgeHandler()
{
    m_MissedChatCount = 0;
    m_MissedCallCount = 0;
    m_VoicemailCount = 0;
    // The object is still a complete BadgeHandler in its destructor body, so a listener that is
    // still connected can read badgeCount() and gets 0.
    emit badgeCountChanged();
}

void BadgeHandler::onMissedChatCountChanged()
{
    // sender() is null when the slot is called directly instead of through a signal, and the call
    // then does nothing.
    auto* timeline = qobject_cast<Zelq::Models::Timeline*>(sender());
    if (!timeline)
        return;
    m_MissedChatCount = timeline->newChatsCount();
    emit missedChatCountChanged();
    emit badgeCountChanged();
}

void BadgeHandler::onMissedCallCountChanged()
{
    auto* timeline = qobject_cast<Zelq::Models::Timeline*>(sender());
    if (!timeline)
        return;
    m_MissedCallCount = timeline->newCallsCount();
    emit missedCallCountChanged();
    emit badgeCountChanged();
}

// Unlike the chat and call slots, this one compares first, so a notification that repeats the
// known count emits nothing.
void BadgeHandler::onNewVoiceMailCountChanged()
{
    auto* timeline = qobject_cast<Zelq::Models::Timeline*>(sender());
    if (!timeline || timeline->unreadVoiceMailsCount() == m_VoicemailCount)
        return;
    m_VoicemailCount = timeline->unreadVoiceMailsCount();
    emit voiceMailCountChanged();
    emit badgeCountChanged();
}

QPixmap BadgeHandler::requestPixmap(const QString& id, QSize* size, const QSize& requestedSize)
{
    return BadgeImageProvider::drawPixmap(id, size, requestedSize);
}

// Qt asks a provider for an image or a pixmap depending on its type, so both requests go through
// the same drawing.
QImage BadgeHandler::requestImage(const QString& id, QSize* size, const QSize& requestedSize)
{
    return BadgeImageProvider::drawPixmap(id, size, requestedSize).toImage();
}

QQmlImageProviderBase* BadgeHandler::createImageProvider() const
{
    // The twin takes over the image type, so the engine uses the same kind of request on it. No
    // pointer to it is kept here.
    return new BadgeImageProvider(imageType());
}

} // namespace Utils
