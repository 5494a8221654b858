#include <Zelq/Share/ShareControllerBrix.h>

namespace Zelq {
namespace Share {

ShareControllerBrix::ShareControllerBrix(QObject* parent) : QObject(parent) {}

} // namespace Share
} // namespace Zelq
