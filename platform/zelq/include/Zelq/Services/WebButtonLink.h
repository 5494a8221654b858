#pragma once

#include <QObject>
#include <QString>

namespace Zelq {
namespace Services {

// One link of a web button: its address and where it opens (0 the browser, 1 the main
// window's web view, 2 a tab).
class WebButtonLink : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QString url READ getUrl CONSTANT)
    Q_PROPERTY(int target READ getTarget CONSTANT)
public:
    explicit WebButtonLink(QObject* parent = nullptr);
    WebButtonLink(const QString& url, int target, QObject* parent = nullptr);

    Q_INVOKABLE int getTarget() const { return m_Target; }
    Q_INVOKABLE QString getUrl() const { return m_Url; }

private:
    QString m_Url;
    int m_Target = 0;
};

} // namespace Services
} // namespace Zelq
