/*
 * Holds the provider factory and click mode for toasts, and passes a removal request on as a
 * signal for its receivers to act on.
 */
#include "notification_manager.h"

#include "Providers/factory.h"

NotificationManager::NotificationManager() = default;
NotificationManager::~NotificationManager() = default;

// The factory is not owned: the QPointer turns null when it is destroyed, so the getter can return
// null.
void NotificationManager::setProviderFactory(Providers::Factory* factory) { m_Factory = factory; }
Providers::Factory* NotificationManager::getProviderFactory() const { return m_Factory; }
void NotificationManager::setSingleClickMode(bool enabled) { m_SingleClickMode = enabled; }

void NotificationManager::removeNotifications() { emit notificationsRemoved(); }
