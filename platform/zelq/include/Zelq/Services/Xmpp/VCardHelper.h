#pragma once

#include <QString>

class QXmppVCardIq;

namespace Zelq {
namespace Services {
namespace Xmpp {

// The conference-chat field of a vCard, carried as an extension element
// <confchat xmlns="urn:kestrov:vcard"> because QXmppVCardIq has no such field.
class VCardHelper
{
public:
    // The field's text as sent (Base64 of the chat identifier); empty when absent.
    static QString confChat(const QXmppVCardIq& vCard);
    // Replaces the field; an empty text removes it.
    static void setConfChat(QXmppVCardIq& vCard, const QString& value);
};

} // namespace Xmpp
} // namespace Services
} // namespace Zelq
