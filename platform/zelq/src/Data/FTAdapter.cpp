#include <Zelq/Data/FTAdapter.h>

namespace Zelq {
namespace Data {

FTAdapter::FTAdapter(QObject* parent) : QObject(parent) {}

} // namespace Data
} // namespace Zelq
