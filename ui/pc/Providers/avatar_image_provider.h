#pragma once

#include <Zelq/Utils/SharedPointer.h>

#include <QPixmap>
#include <QPointer>
#include <QQuickImageProvider>

namespace Zelq {
namespace Contacts {
class Contacts;
}
namespace Presence {
class PresenceData;
class PresenceOnDemandHandler;
} // namespace Presence
} // namespace Zelq

namespace Providers {

// Serves contact pictures and the default avatar artwork as "image://avatars/...".
// One per session; also a QObject, so that a guarded pointer notices when the engine deletes it.
class AvatarImageProvider : public QObject, public QQuickImageProvider
{
    Q_OBJECT
public:
    // Without contacts: serves only the default artwork.
    AvatarImageProvider();
    AvatarImageProvider(Zelq::Utils::SharedPointer<Zelq::Contacts::Contacts> contacts,
                        Zelq::Presence::PresenceOnDemandHandler* podHandler, QObject* parent);
    ~AvatarImageProvider() override;

    // The provider of the current session; null (and logged) while there is none.
    static AvatarImageProvider* instance();

    // QML names the presence of the contact whose avatar it asks for next.
    Q_INVOKABLE void setPresence(QObject* presence);

    QPixmap requestPixmap(const QString& id, QSize* size, const QSize& requestedSize) override;

public slots:
    void onPODHandlerChanged(Zelq::Presence::PresenceOnDemandHandler* handler);

private:
    Zelq::Presence::PresenceData* findPresence(const QString& key) const;
    QPixmap defaultArtwork(const QString& id, QSize* size, const QSize& requestedSize) const;

    Zelq::Utils::SharedPointer<Zelq::Contacts::Contacts> m_Contacts;
    QPointer<Zelq::Presence::PresenceData> m_Presence;
    QPointer<Zelq::Presence::PresenceOnDemandHandler> m_PODHandler;
    QPixmap m_Mask;

    static QPointer<AvatarImageProvider> s_Instance;
};

} // namespace Providers
