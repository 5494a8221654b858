#pragma once

#include <QObject>

namespace Zelq {
namespace MediaEngine {

// One call of the media engine.
class CallBasePtr : public QObject
{
    Q_OBJECT
public:
    explicit CallBasePtr(QObject* parent = nullptr);
};

} // namespace MediaEngine
} // namespace Zelq
