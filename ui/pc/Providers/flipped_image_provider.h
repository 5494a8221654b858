#pragma once

#include <QImage>
#include <QPointer>
#include <QQuickImageProvider>

class QQuickItemGrabResult;

namespace Providers {

// Serves the last grabbed item image mirrored upside down as "image://flipped/<n>", for the
// 2D renderer. Also a QObject, so that a guarded pointer notices when the engine deletes it.
class FlippedImageProvider : public QObject, public QQuickImageProvider
{
    Q_OBJECT
public:
    // Made on first use; a new one is made after the engine destroyed the previous one.
    static FlippedImageProvider* instance();

    // Keeps the mirrored grab and returns a new address; every address shows the newest grab.
    Q_INVOKABLE QString toImageSource(QQuickItemGrabResult* result);

    QImage requestImage(const QString& id, QSize* size, const QSize& requestedSize) override;

private:
    FlippedImageProvider();

    QImage m_Image;
    static QPointer<FlippedImageProvider> s_Instance;
    static int s_Counter;
};

} // namespace Providers
