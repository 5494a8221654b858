#include "libqml/utils/logger.h"

namespace QML {

Logger::Logger(QObject* parent) : QObject(parent) {}

} // namespace QML
