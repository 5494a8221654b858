#pragma once

#include <QObject>

namespace BrixClient {

// What is known of one top-level window: title, handle, process.
class WindowInformationObject : public QObject
{
    Q_OBJECT
public:
    explicit WindowInformationObject(QObject* parent = nullptr);
};

} // namespace BrixClient
