/*
 * Fills the placeholders of a web button's address in place. The contains functions tell whether
 * an address needs the token or the own contact, and must be asked before resolveUrl() has
 * replaced the placeholders.
 */
#include <Zelq/Utils/WebButtonHelper.h>

#include <Zelq/Contacts/Contacts.h>
#include <Zelq/Contacts/IContact.h>

#include <QUrl>

namespace Zelq {
namespace Utils {

namespace {
QString encoded(const QString& text)
{
    return QString::fromUtf8(QUrl::toPercentEncoding(text));
}
} // namespace

void WebButtonHelper::resolveUrl(const SharedPointer<Contacts::Contacts>& contacts,
                                 const Configuration::Config*, QString& url,
                                 const QString& language, const QString& token)
{
    QString user;
    QString jid;
    // Without contacts or an own contact the placeholders are replaced by empty text.
    if (contacts) {
        if (SharedPointer<Contacts::IContact> own = contacts->ownContact()) {
            user = own->getDisplayName();
            jid = own->getJid();
        }
    }
    // Encoding turns braces into %7B and %7D, so an inserted value cannot form a placeholder for a
    // later replacement.
    url.replace(QLatin1String("{lang}"), encoded(language));
    url.replace(QLatin1String("{user}"), encoded(user));
    url.replace(QLatin1String("{jid}"), encoded(jid));
    // '%' is left as it is, so an already encoded token is not encoded twice: "a%2Fb" stays so
    // instead of becoming "a%252Fb".
    url.replace(QLatin1String("{vhtoken}"), QString::fromUtf8(QUrl::toPercentEncoding(token, "%")));
}

bool WebButtonHelper::containsVHToken(const QString& url) { return url.contains(QLatin1String("{vhtoken}")); }

bool WebButtonHelper::containsContactToken(const QString& url)
{
    return url.contains(QLatin1String("{user}")) || url.contains(QLatin1String("{jid}"));
}

} // namespace Utils
} // namespace Zelq
