#pragma once

#include <QCoreApplication>
#include <QString>

namespace TestSupport {

// Gives the application an organisation and a name while it lives (they place Qt's standard
// folders), and puts the earlier ones back.
class ApplicationNamesGuard
{
public:
    ApplicationNamesGuard(const QString& organization, const QString& application)
        : m_Organization(QCoreApplication::organizationName()),
          m_Application(QCoreApplication::applicationName())
    {
        QCoreApplication::setOrganizationName(organization);
        QCoreApplication::setApplicationName(application);
    }
    ~ApplicationNamesGuard()
    {
        QCoreApplication::setOrganizationName(m_Organization);
        QCoreApplication::setApplicationName(m_Application);
    }
    ApplicationNamesGuard(const ApplicationNamesGuard&) = delete;
    ApplicationNamesGuard& operator=(const ApplicationNamesGuard&) = delete;

private:
    QString m_Organization;
    QString m_Application;
};

} // namespace TestSupport
