/*
 * Keeps one text value in a vCard as an extension element, recognised by tag and namespace
 * together. confChat returns the first match or an empty string.
 */
#include <Zelq/Services/Xmpp/VCardHelper.h>

#include <QXmppElement.h>
#include <QXmppVCardIq.h>

namespace Zelq {
namespace Services {
namespace Xmpp {

namespace {
const QString kTag = QStringLiteral("confchat");
const QString kNamespace = QStringLiteral("urn:kestrov:vcard");

bool isConfChat(const QXmppElement& element)
{
    return element.tagName() == kTag && element.attribute(QStringLiteral("xmlns")) == kNamespace;
}
} // namespace

QString VCardHelper::confChat(const QXmppVCardIq& vCard)
{
    const QXmppElementList extensions = vCard.extensions();
    for (const QXmppElement& element : extensions) {
        if (isConfChat(element))
            return element.value();
    }
    return QString();
}

void VCardHelper::setConfChat(QXmppVCardIq& vCard, const QString& value)
{
    // The list is rebuilt without the old element, so setting a value twice leaves one element and
    // an empty value removes it. Other extensions are kept, in their order.
    QXmppElementList extensions;
    for (const QXmppElement& element : vCard.extensions()) {
        if (!isConfChat(element))
            extensions << element;
    }
    if (!value.isEmpty()) {
        QXmppElement element;
        element.setTagName(kTag);
        element.setAttribute(QStringLiteral("xmlns"), kNamespace);
        element.setValue(value);
        extensions << element;
    }
    vCard.setExtensions(extensions);
}

} // namespace Xmpp
} // namespace Services
} // namespace Zelq
