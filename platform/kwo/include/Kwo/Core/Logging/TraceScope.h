#pragma once

#include <cstddef>

namespace Kwo {
namespace Core {
namespace Logging {

// Marks entry and exit of a function at level 0.
class CTraceScope
{
public:
    CTraceScope(const char* function, const char* file, int line, const char* category);
    CTraceScope(const char* function, const char* file, int line, bool, const char* category,
                int, int);
    ~CTraceScope();
    CTraceScope(const CTraceScope&) = delete;
    CTraceScope& operator=(const CTraceScope&) = delete;

private:
    const char* m_Function;
    const char* m_File;
    int m_Line;
    const char* m_Category;
};

// Marks an object's lifetime as a member, at level 0 unless given.
class CTraceClassScope
{
public:
    CTraceClassScope(const char* className, std::size_t size, const char* file, int line,
                     const char* category, int level = 0);
    ~CTraceClassScope();
    CTraceClassScope(const CTraceClassScope&) = delete;
    CTraceClassScope& operator=(const CTraceClassScope&) = delete;

private:
    const char* m_ClassName;
    const char* m_File;
    int m_Line;
    const char* m_Category;
    int m_Level;
};

} // namespace Logging
} // namespace Core
} // namespace Kwo

#define KWO_TRACE_SCOPE() \
    Kwo::Core::Logging::CTraceScope kwoTraceScope_(Q_FUNC_INFO, __FILE__, __LINE__, "AppLogger")
