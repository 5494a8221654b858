#include <Zelq/MediaEngine/CallBasePtr.h>

namespace Zelq {
namespace MediaEngine {

CallBasePtr::CallBasePtr(QObject* parent) : QObject(parent) {}

} // namespace MediaEngine
} // namespace Zelq
