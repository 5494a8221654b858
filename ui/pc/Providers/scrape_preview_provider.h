#pragma once

#include <QPointer>
#include <QQuickImageProvider>

namespace Zelq {
namespace Share {
class ApplicationIcons;
class ShareControllerBrix;
}
} // namespace Zelq

namespace Providers {

// Serves the previews of the screens and windows that can be shared.
// Also a QObject, so that a guarded pointer notices when the engine deletes it.
class ScrapePreviewProvider : public QObject, public QQuickImageProvider
{
    Q_OBJECT
public:
    ScrapePreviewProvider(Zelq::Share::ShareControllerBrix* shareController,
                          Zelq::Share::ApplicationIcons* icons);
    ~ScrapePreviewProvider() override;

    QImage requestImage(const QString& id, QSize* size, const QSize& requestedSize) override;

private:
    QPointer<Zelq::Share::ShareControllerBrix> m_ShareController;
    QPointer<Zelq::Share::ApplicationIcons> m_Icons;
};

} // namespace Providers
