#pragma once

#include <QObject>

namespace Zelq {
namespace Models {

// One entry of the communication history.
class TimelineEntry : public QObject
{
    Q_OBJECT
public:
    explicit TimelineEntry(QObject* parent = nullptr);
};

} // namespace Models
} // namespace Zelq
