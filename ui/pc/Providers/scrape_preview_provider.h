#pragma once

#include <QPointer>
#include <QQuickImageProvider>

namespace Zelq {
namespace Share {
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
    explicit ScrapePreviewProvider(Zelq::Share::ShareControllerBrix* shareController);
    ~ScrapePreviewProvider() override;

    QImage requestImage(const QString& id, QSize* size, const QSize& requestedSize) override;

private:
    QPointer<Zelq::Share::ShareControllerBrix> m_ShareController;
};

} // namespace Providers
