#pragma once

#include <QObject>

namespace BrixClient {

// One capturable screen or window.
class ScrapingObject : public QObject
{
    Q_OBJECT
public:
    explicit ScrapingObject(QObject* parent = nullptr);
};

} // namespace BrixClient
