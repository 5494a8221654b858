#pragma once

#include <Zelq/Models/TimelineEntry.h>

namespace Zelq {
namespace Models {

// A voice-mail entry of the communication history.
class TimelineEntryVoiceMail : public TimelineEntry
{
    Q_OBJECT
public:
    explicit TimelineEntryVoiceMail(QObject* parent = nullptr);
};

} // namespace Models
} // namespace Zelq
