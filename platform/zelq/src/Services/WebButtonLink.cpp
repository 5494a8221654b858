#include <Zelq/Services/WebButtonLink.h>

namespace Zelq {
namespace Services {

WebButtonLink::WebButtonLink(QObject* parent) : QObject(parent) {}

} // namespace Services
} // namespace Zelq
