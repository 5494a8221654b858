#pragma once

#include <QObject>

namespace Zelq {
namespace Controllers {

// Mail-client integration; absent unless the simulation switches it on.
class OutlookController : public QObject
{
    Q_OBJECT
public:
    explicit OutlookController(QObject* parent = nullptr) : QObject(parent) {}
};

} // namespace Controllers
} // namespace Zelq
