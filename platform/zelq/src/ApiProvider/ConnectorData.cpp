/*
 * Describes one connector, with a state and a connected flag that signal only when they really
 * change.
 */
#include <Zelq/ApiProvider/ConnectorData.h>

namespace Zelq {
namespace ApiProvider {

ConnectorData::ConnectorData(QObject* parent) : QObject(parent) {}

ConnectorData::ConnectorData(const QString& name, const QString& vendor, const QString& description,
                             const QString& version, QObject* parent)
    : QObject(parent), m_Name(name), m_Vendor(vendor), m_Description(description), m_Version(version)
{
}

void ConnectorData::setState(State state)
{
    if (state == m_State)
        return;
    // Stored before the signal, because the slots in Controller read state() when it arrives.
    m_State = state;
    emit stateChanged();
}

void ConnectorData::setConnected(bool connected)
{
    if (connected == m_Connected)
        return;
    m_Connected = connected;
    emit connectedChanged();
}

} // namespace ApiProvider
} // namespace Zelq
