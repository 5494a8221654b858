#pragma once

#include <log_capture.h>

using TestSupport::LogCapture;
