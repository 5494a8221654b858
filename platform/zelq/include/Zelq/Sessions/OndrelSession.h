#pragma once

#include <QObject>

namespace Zelq {
namespace Sessions {

// The meeting of the meeting-only edition.
class OndrelSession : public QObject
{
    Q_OBJECT
public:
    explicit OndrelSession(QObject* parent = nullptr);
};

} // namespace Sessions
} // namespace Zelq
