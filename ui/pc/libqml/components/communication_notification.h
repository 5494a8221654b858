#pragma once

#include <QObject>

namespace QML {

// The notice of an incoming communication.
class CommunicationNotification : public QObject
{
    Q_OBJECT
public:
    explicit CommunicationNotification(QObject* parent = nullptr);
};

} // namespace QML
