#include "Utils/image_provider_helper.h"

#include "Providers/avatar_image_provider.h"
#include "Providers/factory.h"
#include "Providers/flipped_image_provider.h"
#include "Providers/pluvo_image_provider.h"
#include "Providers/scrape_preview_provider.h"
#include "Utils/connect_check.h"
#include "Utils/shared_qml_engine_helper.h"

#include <Zelq/Setting/Settings.h>

#include <QQmlEngine>

namespace Utils {

namespace {
const QString kAvatars = QStringLiteral("avatars");
const QString kPreviews = QStringLiteral("previews");
const QString kFlipped = QStringLiteral("flipped");
} // namespace

ImageProviderHelper::ImageProviderHelper(QObject* parent) : QObject(parent) {}

void ImageProviderHelper::addSessionImageProviders(Providers::Factory* factory)
{
    QQmlEngine* engine = SharedQmlEngineHelper::getSharedQmlEngine();
    GUARD_RETURN(engine);
    GUARD_RETURN(factory);

    // A provider the factory cannot make is not installed, and nothing answers its id.
    engine->removeImageProvider(kAvatars);
    if (auto* avatars = dynamic_cast<Providers::AvatarImageProvider*>(factory->createAvatarImageProvider()))
        engine->addImageProvider(kAvatars, avatars);
    engine->removeImageProvider(kPreviews);
    if (Providers::ScrapePreviewProvider* previews = factory->createScrapePreviewProvider())
        engine->addImageProvider(kPreviews, previews);
    // Cloud attachments' file-type icons.
    engine->removeImageProvider(Providers::PluvoImageProvider::id());
    engine->addImageProvider(Providers::PluvoImageProvider::id(), new Providers::PluvoImageProvider);
    // The engine takes ownership of what it is given: handing it the single instance it
    // already holds would make it delete that instance.
    if (Zelq::Setting::Settings::is2dRendererEnabled()
        && engine->imageProvider(kFlipped) != Providers::FlippedImageProvider::instance())
        engine->addImageProvider(kFlipped, Providers::FlippedImageProvider::instance());
}

void ImageProviderHelper::removeSessionImageProviders()
{
    QQmlEngine* engine = SharedQmlEngineHelper::getSharedQmlEngine();
    GUARD_RETURN(engine);

    engine->removeImageProvider(kPreviews);
    engine->removeImageProvider(kAvatars);
    engine->removeImageProvider(Providers::PluvoImageProvider::id());
    if (Zelq::Setting::Settings::is2dRendererEnabled())
        engine->removeImageProvider(kFlipped);
}

} // namespace Utils

