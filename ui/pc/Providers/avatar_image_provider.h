#pragma once

#include <QPointer>
#include <QQuickImageProvider>

namespace Providers {

// Serves the contact pictures asked for as "image://avatars/...". One per session.
// Also a QObject, so that a guarded pointer notices when the engine deletes it.
class AvatarImageProvider : public QObject, public QQuickImageProvider
{
    Q_OBJECT
public:
    AvatarImageProvider();
    ~AvatarImageProvider() override;

    // The one the session's factory made; null once the engine destroyed it.
    static AvatarImageProvider* instance();

    QImage requestImage(const QString& id, QSize* size, const QSize& requestedSize) override;

private:
    static QPointer<AvatarImageProvider> s_Instance;
};

} // namespace Providers
