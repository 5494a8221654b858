#include "Utils/badge_handler.h"

#include "Utils/badge_image_provider.h"

#include <Zelq/Models/Timeline.h>

namespace Utils {

BadgeHandler::BadgeHandler(Zelq::Models::Timeline* timeline, int imageType, QObject* parent)
    : QObject(parent), m_Timeline(timeline), m_ImageType(imageType)
{
    if (!timeline)
        return;
    connect(timeline, &Zelq::Models::Timeline::newCallsCountChanged, this, &BadgeHandler::missedCallsCountChanged);
    connect(timeline, &Zelq::Models::Timeline::newChatsCountChanged, this, &BadgeHandler::missedChatsCountChanged);
    connect(timeline, &Zelq::Models::Timeline::unreadVoiceMailsCountChanged, this,
            &BadgeHandler::unreadVoiceMailsCountChanged);
}

int BadgeHandler::missedCallsCount() const { return m_Timeline ? m_Timeline->newCallsCount() : 0; }

int BadgeHandler::missedChatsCount() const { return m_Timeline ? m_Timeline->newChatsCount() : 0; }

int BadgeHandler::unreadVoiceMailsCount() const { return m_Timeline ? m_Timeline->unreadVoiceMailsCount() : 0; }

QQmlImageProviderBase* BadgeHandler::createImageProvider()
{
    return new BadgeImageProvider(QQmlImageProviderBase::ImageType(m_ImageType), this);
}

} // namespace Utils
