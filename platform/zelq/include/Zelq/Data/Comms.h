#pragma once

#include <QObject>

namespace Zelq {
namespace Data {

// One communication record.
class Comms : public QObject
{
    Q_OBJECT
public:
    explicit Comms(QObject* parent = nullptr);
};

} // namespace Data
} // namespace Zelq
