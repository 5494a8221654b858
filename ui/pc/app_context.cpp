#include "app_context.h"

#include <QCoreApplication>

AppContext::~AppContext() = default;

AppContext* AppContext::instance()
{
    return dynamic_cast<AppContext*>(QCoreApplication::instance());
}
