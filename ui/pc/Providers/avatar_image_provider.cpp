/*
 * Turns an image id into an avatar pixmap. The part before the first slash names whose picture is
 * wanted, and findPresence resolves it; if that yields no picture, the end of the id selects
 * default artwork, which BrandedImageProvider loads and colours. requestPixmap then fits the
 * result to the requested size and, for the 2D renderer, cuts it to the mask. The outcome also
 * depends on state set beforehand: the contacts, the on-demand handler and the presence last given
 * to setPresence.
 */
#include "Providers/avatar_image_provider.h"

#include "Providers/branded_image_provider.h"
#include "Utils/connect_check.h"

#include <Zelq/Contacts/Contacts.h>
#include <Zelq/Contacts/IContact.h>
#include <Zelq/Presence/PresenceData.h>
#include <Zelq/Presence/PresenceOnDemandHandler.h>
#include <Zelq/Setting/Settings.h>

#include <QPainter>

namespace Providers {

using Zelq::Presence::PresenceData;

QPointer<AvatarImageProvider> AvatarImageProvider::s_Instance;

namespace {
const char* const kBases[] = {"avatar_callonly", "avatar_group", "avatar_mention",
                              "avatar_room",     "avatar_chat",  "avatar_space"};
const char* const kSizes[] = {"_mini", "_small", "_large"};
} // namespace

AvatarImageProvider::AvatarImageProvider()
    : AvatarImageProvider(Zelq::Utils::SharedPointer<Zelq::Contacts::Contacts>(), nullptr, nullptr)
{
}

AvatarImageProvider::AvatarImageProvider(Zelq::Utils::SharedPointer<Zelq::Contacts::Contacts> contacts,
                                         Zelq::Presence::PresenceOnDemandHandler* podHandler, QObject* parent)
    : QObject(parent)
    , QQuickImageProvider(QQuickImageProvider::Pixmap)
    , m_Contacts(contacts)
    , m_PODHandler(podHandler)
    , m_Mask(QStringLiteral(":/avatarmask.svg"))
{
    // The newest provider becomes the instance. Since s_Instance is a QPointer, deleting an older
    // provider afterwards does not disturb it, while deleting this one makes it null.
    s_Instance = this;
}

AvatarImageProvider::~AvatarImageProvider() = default;

AvatarImageProvider* AvatarImageProvider::instance()
{
    if (!s_Instance)
        KWO_LOG(4) << "m_Instance" << " failed";
    return s_Instance.data();
}

void AvatarImageProvider::setPresence(QObject* presence)
{
    // An object of another type is stored as null and so clears the earlier presence.
    m_Presence = qobject_cast<PresenceData*>(presence);
}

void AvatarImageProvider::onPODHandlerChanged(Zelq::Presence::PresenceOnDemandHandler* handler)
{
    m_PODHandler = handler;
}

PresenceData* AvatarImageProvider::findPresence(const QString& key) const
{
    using Zelq::Contacts::IContact;
    using Zelq::Contacts::Properties;
    Zelq::Utils::SharedPointer<IContact> contact;
    if (m_Contacts) {
        // A key such as "42" is first tried as a contact id; if no contact has that id, the same
        // text is still tried as a user id and then as a GUID.
        bool isNumber = false;
        const int id = key.toInt(&isNumber);
        if (isNumber)
            contact = m_Contacts->getContact(id);
        if (!contact)
            contact = m_Contacts->getContactByProperty(Properties::PluvoUserId, key);
        if (!contact)
            contact = m_Contacts->getContactByProperty(Properties::PluvoGuid, key);
    }
    // A contact without a presence does not end the search; the fallbacks below still get their
    // turn.
    if (contact && contact->presence())
        return contact->presence();
    // Someone the on-demand handler does not know either takes the presence QML named last.
    if (m_PODHandler)
        if (PresenceData* presence = m_PODHandler->getPresence(key))
            return presence;
    return m_Presence.data();
}

QPixmap AvatarImageProvider::defaultArtwork(const QString& id, QSize* size, const QSize& requestedSize) const
{
    QString base = QStringLiteral("avatar");
    for (const char* candidate : kBases) {
        if (id.endsWith(QLatin1String(candidate))) {
            base = QLatin1String(candidate);
            break;
        }
    }
    // The size is matched together with the base, so the base must be settled first. An id ending
    // in "_small/avatar_room" gives avatar_room, then _small, and the file avatar_room_small.png.
    // Without a match the names stay "avatar" and "_regular".
    QString sizeWord = QStringLiteral("_regular");
    for (const char* candidate : kSizes) {
        if (id.endsWith(QLatin1String(candidate) + QLatin1Char('/') + base)) {
            sizeWord = QLatin1String(candidate);
            break;
        }
    }
    // The branded provider takes "<update number>/<image path>" below its image folder.
    const QString path = QStringLiteral("0/presence/") + base + sizeWord + QStringLiteral(".png");
    // This call goes straight to the provider and not through QML's cache, so a constant 0 will do
    // as the number.
    return QPixmap::fromImage(BrandedImageProvider::instance()->requestImage(path, size, requestedSize));
}

QPixmap AvatarImageProvider::requestPixmap(const QString& id, QSize* size, const QSize& requestedSize)
{
    GUARD_RETURN_VALUE(!id.isEmpty(), QPixmap());

    const QStringList parts = id.split(QLatin1Char('/'));
    QPixmap picture;
    if (parts.size() == 3 && parts.first() == QLatin1String("PluvoConversationId")) {
        KWO_LOG(4) << Q_FUNC_INFO << " Not possible to get Pluvo avatar when Pluvo isn't enabled.";
    } else if (!parts.first().isEmpty()
               && parts.first().compare(QLatin1String("default"), Qt::CaseInsensitive) != 0) {
        if (PresenceData* presence = findPresence(parts.first()))
            picture = presence->getAvatar();
    }
    // Unknown people, "default" ids and presences without a picture all end up here. No size is
    // passed on, because it is set from the finished picture below.
    if (picture.isNull())
        picture = defaultArtwork(id, nullptr, requestedSize);

    if (requestedSize.width() > 0 && requestedSize.height() > 0 && !picture.isNull()) {
        picture = picture.scaled(requestedSize, Qt::KeepAspectRatio, Qt::SmoothTransformation);
        if (Zelq::Setting::Settings::is2dRendererEnabled()) {
            // The other renderers mask in QML.
            QPixmap round(requestedSize);
            round.fill(Qt::transparent);
            QPainter painter(&round);
            painter.drawPixmap(0, 0, picture);
            // DestinationIn keeps what is already painted only as far as the mask drawn next is
            // opaque; it has to be set after the picture is drawn.
            painter.setCompositionMode(QPainter::CompositionMode_DestinationIn);
            painter.drawPixmap(0, 0, m_Mask.scaled(requestedSize, Qt::KeepAspectRatio, Qt::SmoothTransformation));
            // Ends painting before the pixmap is assigned, so that it is not shared while a
            // painter is still active on it.
            painter.end();
            picture = round;
        }
    }
    if (size)
        *size = picture.size();
    return picture;
}

} // namespace Providers
