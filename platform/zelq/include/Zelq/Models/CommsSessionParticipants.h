#pragma once

namespace Zelq {
namespace Utils {
class StringProvider;
}
namespace Models {

class CommsSessionParticipants
{
public:
    // Not owned; the program keeps it alive while sessions exist.
    static void setStringProvider(Utils::StringProvider* provider);
    static Utils::StringProvider* getStringProvider();
};

} // namespace Models
} // namespace Zelq
