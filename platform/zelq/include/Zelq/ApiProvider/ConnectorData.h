#pragma once

#include <QObject>
#include <QString>

namespace Zelq {
namespace ApiProvider {

// One add-in known to the local interface, with the user's decision on it.
class ConnectorData : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QString name READ name CONSTANT)
    Q_PROPERTY(QString vendor READ vendor CONSTANT)
    Q_PROPERTY(QString description READ description CONSTANT)
    Q_PROPERTY(QString version READ version CONSTANT)
    Q_PROPERTY(State state READ state WRITE setState NOTIFY stateChanged)
    Q_PROPERTY(bool connected READ isConnected NOTIFY connectedChanged)

public:
    enum State { Pending, Accepted, Rejected };
    Q_ENUM(State)

    explicit ConnectorData(QObject* parent = nullptr);
    ConnectorData(const QString& name, const QString& vendor, const QString& description,
                  const QString& version, QObject* parent = nullptr);

    QString name() const { return m_Name; }
    QString vendor() const { return m_Vendor; }
    QString description() const { return m_Description; }
    QString version() const { return m_Version; }
    State state() const { return m_State; }
    void setState(State state);
    // The connector is connected to the local API now.
    bool isConnected() const { return m_Connected; }
    // The connector belongs to the contextual web portal.
    bool isVesto() const { return m_Vesto; }

signals:
    void stateChanged();
    void connectedChanged();

private:
    QString m_Name;
    QString m_Vendor;
    QString m_Description;
    QString m_Version;
    State m_State = Pending;
    bool m_Connected = false;
    bool m_Vesto = false;

    // The controller keeps an installed connector in step with the simulated host.
    friend class Controller;
    void setConnected(bool connected);
};

} // namespace ApiProvider
} // namespace Zelq
