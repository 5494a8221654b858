#pragma once

#include <QObject>

class QWebEngineCookieStore;

namespace Zelq {
namespace Sessions {

class VestoLogin : public QObject
{
    Q_OBJECT
public:
    // The program's web profile cookie store; not owned.
    static void setCookieStore(QWebEngineCookieStore* store);
    static QWebEngineCookieStore* cookieStore();

private:
    explicit VestoLogin(QObject* parent = nullptr);
};

} // namespace Sessions
} // namespace Zelq
