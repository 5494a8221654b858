#pragma once

#include <QMap>
#include <QObject>
#include <QString>

namespace Zelq {
namespace Contacts {

class IContact;

// The session's busy-lamp field: who calls the monitored lines while they ring, and the
// requests to synchronise a monitored contact with the directory.
class BlfController : public QObject
{
    Q_OBJECT
public:
    explicit BlfController(QObject* parent = nullptr);

    bool isControllerReady() const { return m_Ready; }
    // Simulation: the holder passes on the server's readiness.
    void setReady(bool ready) { m_Ready = ready; }
    // The name of the party calling the monitored contact's line; empty when none is known.
    QString getBlfRemoteCallerName(int contactId) const;
    // Monitored contact id -> caller name, in contact id order.
    QMap<int, QString> getRemoteCallerMap() const { return m_RemoteCallers; }

    // Simulation: the caller at the contact's line; empty removes it.
    void setRemoteCaller(int contactId, const QString& name);
    // Simulation: the server asks for the contact's directory data.
    void requestSync(IContact* contact);

signals:
    void remoteCallerMapChanged();
    void syncRequestedForContact(Zelq::Contacts::IContact* contact);

private:
    QMap<int, QString> m_RemoteCallers;
    bool m_Ready = true;
};

} // namespace Contacts
} // namespace Zelq
