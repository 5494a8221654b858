/*
 * Defines the constructor, which only passes the parent on.
 */
#include "libqml/utils/maravel_defs.h"

namespace QML {

MaravelDefs::MaravelDefs(QObject* parent) : QObject(parent) {}

} // namespace QML
