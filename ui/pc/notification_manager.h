#pragma once

#include <QObject>
#include <QPointer>

namespace Providers {
class Factory;
}

// Owns the toasts of the signed-in session and lays them out.
class NotificationManager : public QObject
{
    Q_OBJECT
public:
    NotificationManager();
    ~NotificationManager() override;

    void setProviderFactory(Providers::Factory* factory);
    Providers::Factory* getProviderFactory() const;
    void setSingleClickMode(bool enabled);
    bool isSingleClickMode() const { return m_SingleClickMode; }

public slots:
    // Closes every toast.
    void removeNotifications();

signals:
    void notificationsRemoved();

private:
    QPointer<Providers::Factory> m_Factory;
    bool m_SingleClickMode = false;
};
