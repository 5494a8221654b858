/*
 * Creates a link from an address and a target, or one with its members' initial values.
 */
#include <Zelq/Services/WebButtonLink.h>

namespace Zelq {
namespace Services {

WebButtonLink::WebButtonLink(QObject* parent) : QObject(parent) {}

WebButtonLink::WebButtonLink(const QString& url, int target, QObject* parent)
    : QObject(parent), m_Url(url), m_Target(target)
{
}

} // namespace Services
} // namespace Zelq
