// The program's answers to what the QML window base and helper show (libqml/utils/view_services.h).
#include "libqml/utils/view_services.h"

#include "Providers/avatar_image_provider.h"
#include "Providers/branded_image_provider.h"
#include "Providers/flipped_image_provider.h"
#include "Utils/actions_helper.h"

#include <Zelq/Actions/Provider.h>

#include <QString>

namespace {

class ProgramViewServices final : public QML::ViewServices
{
public:
    QObject* brandedImages() const override { return Providers::BrandedImageProvider::instance(); }
    QObject* flippedImages() const override { return Providers::FlippedImageProvider::instance(); }
    QObject* avatarImages() const override { return Providers::AvatarImageProvider::instance(); }
    QString brandedImagePrefix() const override { return Providers::BrandedImageProvider::instance()->pathPrefix(); }
    QString actionText(int actionId, QObject* provider) const override
    {
        return Utils::ActionsHelper::getActionText(Zelq::Actions::Action::Id(actionId),
                                                   qobject_cast<Zelq::Actions::Provider*>(provider), false);
    }
};

ProgramViewServices g_ProgramViewServices;
// Installed as the library loads, before any window or helper: tests make both without the
// application object.
[[maybe_unused]] const bool g_ProgramViewServicesInstalled = (QML::ViewServices::install(&g_ProgramViewServices), true);

} // namespace
