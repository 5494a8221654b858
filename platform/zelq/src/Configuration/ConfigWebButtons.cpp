#include <Zelq/Configuration/Config.h>

namespace Zelq {
namespace Configuration {

namespace {
constexpr int kFirstWebButtonEnabledKey = 620;
constexpr int kFirstLeftPaneWebButtonKey = 30;
} // namespace

QString Config::getWebButtonConfName(int index)
{
    return QStringLiteral("web-button-%1").arg(index + 1);
}

int Config::getWebButtonEnabledKey(int index) { return kFirstWebButtonEnabledKey + index; }

int Config::getLeftPaneWebButtonKey(int index) { return kFirstLeftPaneWebButtonKey + index; }

} // namespace Configuration
} // namespace Zelq
