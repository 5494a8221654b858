/*
 * Hands out the main window's web button helpers and handlers, looked up by index, as plain
 * QObject pointers.
 */
#include "libqml/components/main_window.h"

#include "Utils/web_button_ui_helper.h"

#include <Zelq/Services/WebButtonHandler.h>

namespace QML {

QObject* MainWindow::getWebButtonUiHelperObject(int index) const { return getWebButtonUiHelper(index); }

QObject* MainWindow::getWebButtonHandlerObject(int index) const { return getWebButtonHandler(index); }

} // namespace QML
