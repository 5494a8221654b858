#pragma once

namespace Zelq {
namespace Logging {
namespace Sink {

// Makes ApacheLogger the Kwo file sink and follows the logging settings.
void install();
// Flushes, closes and detaches the sink.
void uninstall();

} // namespace Sink
} // namespace Logging
} // namespace Zelq
