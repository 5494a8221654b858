#include "libqml/components/communication_notification.h"

namespace QML {

CommunicationNotification::CommunicationNotification(QObject* parent) : QObject(parent) {}

} // namespace QML
