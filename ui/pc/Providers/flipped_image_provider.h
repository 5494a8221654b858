#pragma once

#include <QPointer>
#include <QQuickImageProvider>

namespace Providers {

// Serves images mirrored for the 2D renderer as "image://flipped/...".
// Also a QObject, so that a guarded pointer notices when the engine deletes it.
class FlippedImageProvider : public QObject, public QQuickImageProvider
{
    Q_OBJECT
public:
    // Made on first use; a new one is made after the engine destroyed the previous one.
    static FlippedImageProvider* instance();

    QImage requestImage(const QString& id, QSize* size, const QSize& requestedSize) override;

private:
    FlippedImageProvider();

    static QPointer<FlippedImageProvider> s_Instance;
};

} // namespace Providers
