#pragma once

#include <QSharedData>

namespace Kwo {
namespace Core {

// A value shared by count between its holders; it goes with the last one.
class RefCountable : public QSharedData
{
public:
    RefCountable() = default;
    RefCountable(const RefCountable&) = default;
    virtual ~RefCountable() = default;
};

} // namespace Core
} // namespace Kwo
