#pragma once

#include <QObject>

namespace Zelq {
namespace ApiProvider {

// One add-in known to the local interface.
class ConnectorData : public QObject
{
    Q_OBJECT
public:
    explicit ConnectorData(QObject* parent = nullptr);
};

} // namespace ApiProvider
} // namespace Zelq
