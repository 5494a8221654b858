#pragma once

#include <QObject>

namespace Zelq {
namespace Services {

// One link of a web button.
class WebButtonLink : public QObject
{
    Q_OBJECT
public:
    explicit WebButtonLink(QObject* parent = nullptr);
};

} // namespace Services
} // namespace Zelq
