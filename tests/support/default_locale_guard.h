#pragma once

#include <QLocale>

namespace TestSupport {

// Sets Qt's default locale while it lives; the earlier default comes back at the end.
class DefaultLocaleGuard
{
public:
    explicit DefaultLocaleGuard(const QLocale& locale) { QLocale::setDefault(locale); }
    ~DefaultLocaleGuard() { QLocale::setDefault(m_Old); }
    DefaultLocaleGuard(const DefaultLocaleGuard&) = delete;
    DefaultLocaleGuard& operator=(const DefaultLocaleGuard&) = delete;

private:
    QLocale m_Old;
};

} // namespace TestSupport
