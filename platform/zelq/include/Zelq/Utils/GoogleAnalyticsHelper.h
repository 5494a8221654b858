#pragma once

#include <QObject>
#include <QString>

namespace Zelq {
namespace Utils {

// Usage statistics. The simulation keeps what it is told in memory; nothing is posted.
class GoogleAnalyticsHelper : public QObject
{
    Q_OBJECT
public:
    static GoogleAnalyticsHelper& getInstance();

    void setApplicationLanguage(const QString& language);
    QString getApplicationLanguage() const;

private:
    GoogleAnalyticsHelper();

    QString m_ApplicationLanguage;
};

} // namespace Utils
} // namespace Zelq
