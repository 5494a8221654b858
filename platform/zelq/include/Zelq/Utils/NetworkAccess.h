#pragma once

class QNetworkAccessManager;
class QObject;

namespace Zelq {
namespace Utils {

// A network access manager for the program's own web requests: while the simulated service
// runs, it answers the addresses of its servers in-process; every other address goes out
// as usual.
QNetworkAccessManager* createNetworkAccessManager(QObject* parent);

} // namespace Utils
} // namespace Zelq
