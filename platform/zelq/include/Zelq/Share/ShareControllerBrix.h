#pragma once

#include <QObject>

namespace Zelq {
namespace Share {

// The session's screen-share controller.
class ShareControllerBrix : public QObject
{
    Q_OBJECT
public:
    explicit ShareControllerBrix(QObject* parent = nullptr);
};

} // namespace Share
} // namespace Zelq
