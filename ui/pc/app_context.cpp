/*
 * Finds the application object through a dynamic cast, giving null where it does not implement
 * AppContext.
 */
#include "app_context.h"

#include <QCoreApplication>

AppContext::~AppContext() = default;

QML::MainWindow* AppContext::currentMainWindow()
{
    AppContext* app = instance();
    return app ? app->getMainWindow() : nullptr;
}

AppContext* AppContext::instance()
{
    return dynamic_cast<AppContext*>(QCoreApplication::instance());
}
