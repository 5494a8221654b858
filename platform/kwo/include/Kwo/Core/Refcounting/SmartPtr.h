#pragma once

#include <QPointer>

namespace Kwo {
namespace Core {
namespace Refcounting {

// Handle to a core object passed by value between the core and the program; reads null once
// the object is gone.
template <typename T>
class SmartPtr
{
public:
    SmartPtr() = default;
    SmartPtr(T* object) : m_Object(object) {}

    T* get() const { return m_Object.data(); }
    T* operator->() const { return m_Object.data(); }
    explicit operator bool() const { return !m_Object.isNull(); }
    bool operator==(const SmartPtr& other) const { return m_Object == other.m_Object; }
    bool operator!=(const SmartPtr& other) const { return m_Object != other.m_Object; }

private:
    QPointer<T> m_Object;
};

} // namespace Refcounting
} // namespace Core
} // namespace Kwo
