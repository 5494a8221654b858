#pragma once

#include <QString>

namespace Zelq {
namespace Data {
class CommsSessionParticipant;
}
namespace Models {
class CommsSessionParticipants;
}
namespace Controllers {

// The participant whose contact has that address, or, without a contact, that name; or null.
Data::CommsSessionParticipant* findParticipant(Models::CommsSessionParticipants* participants, const QString& who);

} // namespace Controllers
} // namespace Zelq
