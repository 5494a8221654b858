#pragma once

#include <Zelq/Utils/Location/Info.h>

#include <QObject>

namespace Zelq {
namespace Utils {
namespace Location {

// Reports the own location found through the server's location service or XMPP
// publish-subscribe.
class Handler : public QObject
{
    Q_OBJECT
public:
    explicit Handler(QObject* parent = nullptr) : QObject(parent) {}
    // A location arrived through publish-subscribe (pubsub) or the location service.
    void receiveLocation(const Zelq::Utils::Location::Info& info, bool pubsub)
    {
        if (pubsub)
            emit pubsubLocationReceived(info);
        else
            emit soapActionLocationReceived(info);
    }

signals:
    void soapActionLocationReceived(const Zelq::Utils::Location::Info& info);
    void pubsubLocationReceived(const Zelq::Utils::Location::Info& info);
};

} // namespace Location
} // namespace Utils
} // namespace Zelq
