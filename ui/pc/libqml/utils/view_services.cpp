/*
 * Keeps one process-wide pointer that install swaps and instance reads; it is borrowed, so nothing
 * here deletes the object behind it.
 */
#include "libqml/utils/view_services.h"

namespace QML {

namespace {
ViewServices* g_InstalledViewServices = nullptr;
} // namespace

ViewServices* ViewServices::instance()
{
    return g_InstalledViewServices;
}

ViewServices* ViewServices::install(ViewServices* services)
{
    ViewServices* previous = g_InstalledViewServices;
    g_InstalledViewServices = services;
    return previous;
}

} // namespace QML
