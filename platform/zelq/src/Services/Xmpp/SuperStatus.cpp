/*
 * Finds the first extension of a presence with the expected tag and keeps its source attribute.
 * Without such an element, the default-made status is returned, so check has before using source.
 */
#include <Zelq/Services/Xmpp/SuperStatus.h>

#include <QXmppPresence.h>

namespace Zelq {
namespace Services {
namespace Xmpp {

SuperStatus SuperStatus::read(const QXmppPresence& presence)
{
    SuperStatus status;
    const QXmppElementList elements = presence.extensions();
    for (const QXmppElement& element : elements) {
        if (element.tagName() != QLatin1String(elementName()))
            continue;
        status.has = true;
        status.source = element.attribute(QStringLiteral("source"));
        break;
    }
    return status;
}

} // namespace Xmpp
} // namespace Services
} // namespace Zelq
