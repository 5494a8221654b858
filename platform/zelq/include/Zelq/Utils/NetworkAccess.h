#pragma once

class QNetworkAccessManager;
class QObject;
class QUrl;

namespace Zelq {
namespace Utils {

// A network access manager for the program's own web requests: while the simulated service
// runs, it answers the addresses of its servers in-process; every other address goes out
// as usual.
QNetworkAccessManager* createNetworkAccessManager(QObject* parent);

// Whether that network access answers the address in-process. The web engine has a network
// of its own that cannot reach such a server, so a web view takes these pages from
// createNetworkAccessManager's answer instead.
bool answersInProcess(const QUrl& url);

} // namespace Utils
} // namespace Zelq
