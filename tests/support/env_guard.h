#pragma once

#include <QByteArray>

namespace TestSupport {

// Sets an environment variable while it lives; puts back the earlier value (or its absence).
class EnvGuard
{
public:
    EnvGuard(const char* name, const QByteArray& value)
        : m_Name(name), m_Was(qEnvironmentVariableIsSet(name)), m_Old(qgetenv(name))
    {
        qputenv(m_Name, value);
    }
    ~EnvGuard()
    {
        if (m_Was)
            qputenv(m_Name, m_Old);
        else
            qunsetenv(m_Name);
    }
    EnvGuard(const EnvGuard&) = delete;
    EnvGuard& operator=(const EnvGuard&) = delete;

private:
    const char* m_Name;
    bool m_Was;
    QByteArray m_Old;
};

} // namespace TestSupport
