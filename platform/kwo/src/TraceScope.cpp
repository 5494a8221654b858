/*
 * Writes one log line when a scope begins and a matching one when it ends. The constructors log
 * the opening line and the destructors the closing one, so an early return or an exception that
 * unwinds the scope still closes the pair. Function scopes log at level 0, class scopes at the
 * level they were given.
 */
#include <Kwo/Core/Logging/Logger.h>
#include <Kwo/Core/Logging/TraceScope.h>

namespace Kwo {
namespace Core {
namespace Logging {

CTraceScope::CTraceScope(const char* function, const char* file, int line, const char* category)
    : m_Function(function), m_File(file), m_Line(line), m_Category(category)
{
    Logger(m_File, m_Line, m_Function, 0, m_Category) << "Enter " << m_Function;
}

// The bool and the two ints are ignored; delegating keeps "Enter" to one line.
CTraceScope::CTraceScope(const char* function, const char* file, int line, bool,
                         const char* category, int, int)
    : CTraceScope(function, file, line, category)
{
}

CTraceScope::~CTraceScope()
{
    Logger(m_File, m_Line, m_Function, 0, m_Category) << "Leave " << m_Function;
}

CTraceClassScope::CTraceClassScope(const char* className, std::size_t size, const char* file,
                                   int line, const char* category, int level)
    : m_ClassName(className), m_File(file), m_Line(line), m_Category(category), m_Level(level)
{
    Logger(m_File, m_Line, m_ClassName, m_Level, m_Category)
        << "Construct " << m_ClassName << " (" << static_cast<unsigned long long>(size) << " bytes)";
}

CTraceClassScope::~CTraceClassScope()
{
    Logger(m_File, m_Line, m_ClassName, m_Level, m_Category) << "Destruct " << m_ClassName;
}

} // namespace Logging
} // namespace Core
} // namespace Kwo
