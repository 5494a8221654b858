/*
 * Maps a zero-based web button index to its configuration name and left pane key: index 0 gives
 * "web-button-1" and 30.
 */
#include <Zelq/Configuration/Config.h>

namespace Zelq {
namespace Configuration {

namespace {
constexpr int kFirstLeftPaneWebButtonKey = 30;
} // namespace

QString Config::getWebButtonConfName(int index)
{
    return QStringLiteral("web-button-%1").arg(index + 1);
}

int Config::getLeftPaneWebButtonKey(int index) { return kFirstLeftPaneWebButtonKey + index; }

} // namespace Configuration
} // namespace Zelq
