#include <Zelq/ApiProvider/ConnectorData.h>

namespace Zelq {
namespace ApiProvider {

ConnectorData::ConnectorData(QObject* parent) : QObject(parent) {}

} // namespace ApiProvider
} // namespace Zelq
