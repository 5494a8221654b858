#pragma once

#include <QPointer>

namespace Zelq {
namespace Utils {

// Guarded pointer to a core object: null once the object is destroyed.
template <typename T>
class SharedPointer
{
public:
    SharedPointer() = default;
    SharedPointer(T* object) : m_Object(object) {}

    bool isNull() const { return m_Object.isNull(); }
    T* Ptr() const { return m_Object.data(); }
    T* operator->() const { return m_Object.data(); }
    T& operator*() const { return *m_Object; }
    explicit operator bool() const { return !m_Object.isNull(); }

    bool operator==(const SharedPointer& other) const { return m_Object == other.m_Object; }
    bool operator!=(const SharedPointer& other) const { return m_Object != other.m_Object; }

private:
    QPointer<T> m_Object;
};

} // namespace Utils
} // namespace Zelq
