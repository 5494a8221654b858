#include <Zelq/Share/ShareBase.h>

namespace Zelq {
namespace Share {

ShareBase::ShareBase(QObject* parent) : QObject(parent) {}

} // namespace Share
} // namespace Zelq
