/*
 * Forwards the parent to QWidget and requests no special window flags.
 */
#include "Utils/widget_help_interface.h"

namespace Utils {

WidgetHelpInterface::WidgetHelpInterface(QWidget* parent)
    : QWidget(parent, Qt::WindowFlags())
{
}

} // namespace Utils
