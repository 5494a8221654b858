/*
 * Offers network availability both as a query and as a change signal.
 */
#pragma once

#include <QObject>

namespace Zelq {
namespace Utils {

class NetworkInterfaceMonitor : public QObject
{
    Q_OBJECT
public:
    static NetworkInterfaceMonitor* instance();
    static void destroyInstance();

    virtual bool isNetworkAvailable();

private:
    void followHost();

signals:
    void networkAvailableChanged(bool available);

protected:
    // Protected so that outside code must use instance(), while a subclass can still override
    // isNetworkAvailable().
    explicit NetworkInterfaceMonitor(QObject* parent = nullptr);
};

} // namespace Utils
} // namespace Zelq
