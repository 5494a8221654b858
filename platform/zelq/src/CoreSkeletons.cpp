// Small classes of several namespaces that only hold state or are not simulated yet.
#include <Zelq/Configuration/Config.h>
#include <Zelq/Databases/UserLocalData.h>
#include <Zelq/LoginHandler.h>
#include <Zelq/Models/CommsSessionParticipants.h>
#include <Zelq/Models/IdPListModel.h>
#include <Zelq/NetworkProxy/ProxyInitializer.h>
#include <Zelq/NetworkProxy/SessionProxyFactory.h>

#include <Zelq/Simulation/Service.h>

#include "NotSimulated.h"

#include <Zelq/Configuration/ConfigKey.h>

#include "Simulation/Parts.h"
#include "Simulation/StatusServer.h"

#include <QXmlStreamReader>
#include <QXmlStreamWriter>

namespace Zelq {

LoginHandler::LoginHandler(QObject* parent)
    : QObject(parent), m_IdPListModel(new Models::IdPListModel(this))
{
    followSmartCardReader();
    followSignInServer();
}

LoginHandler::LoginState LoginHandler::getLoginState() const { return m_State; }

void LoginHandler::setLoginState(LoginState state)
{
    // Setting the current state again emits nothing. Otherwise m_State is updated first, so a
    // handler that calls getLoginState gets the new state.
    if (state == m_State)
        return;
    m_State = state;
    emit loginStateChanged(state);
}

Models::IdPListModel* LoginHandler::getIdPListModel() { return m_IdPListModel; }

int LoginHandler::getInternalCertExpiryDaysLeft() const
{
    const Simulation::StatusServer* status = Simulation::statusServer();
    // Without a status server the answer is 3650 days, ten years of 365 days, so the certificate
    // looks far from expiry.
    return status ? status->data().certificateDaysLeft : 3650;
}

namespace Databases {

UserLocalData::UserLocalData(const QString& userName, QObject* parent)
    : QObject(parent), m_UserName(userName)
{
}

QString UserLocalData::getUserName() const { return m_UserName; }

} // namespace Databases

namespace Configuration {

Config::Config(const QMap<int, QVariant>& values, QObject* parent)
    : QObject(parent), m_Values(values)
{
}

// Reads a config element with v children: k is the integer key and the text is the value, kept as
// a string. A v with k 444 and text true gives key 444 the string "true". The last of several
// equal keys wins.
Config::Config(const QString& xml, const QString& name, bool logValues, bool, QObject* parent)
    : QObject(parent)
{
    QXmlStreamReader reader(xml);
    while (reader.readNextStartElement()) {
        // Continuing on config steps into its children, while skipCurrentElement passes over an
        // unknown element with all it contains.
        if (reader.name() == QLatin1String("config"))
            continue;
        if (reader.name() != QLatin1String("v")) {
            reader.skipCurrentElement();
            continue;
        }
        bool ok = false;
        const int key = reader.attributes().value(QLatin1String("k")).toInt(&ok);
        // Read even when the key is not a number, because this call moves the reader past the end
        // of the element.
        const QString text = reader.readElementText();
        if (ok)
            m_Values.insert(key, text);
    }
    // Malformed XML ends the loop but doesn't discard the values read before the error.
    if (reader.hasError())
        KWO_LOG(3) << "Zelq: Config " << name << ": " << reader.errorString();
    if (!logValues)
        return;
    KWO_LOG(2) << "Configuration " << name << ": " << m_Values.size() << " values";
    for (auto it = m_Values.constBegin(); it != m_Values.constEnd(); ++it)
        KWO_LOG(2) << "  " << it.key() << " = " << it.value().toString();
}

QVariant Config::value(int key) const { return m_Values.value(key); }

// Indexes 0 to 3 map to keys 444 to 447, so 2 gives 446; anything else gives -1.
int Config::getWebButtonEnabledKey(int index) { return index >= 0 && index <= 3 ? 444 + index : -1; }

bool Config::hasLdapCredentials() const
{
    // Decided by the KDirectorySync value alone, with case counting; no user name or password is
    // looked at.
    return value(KDirectorySync).toString() == QLatin1String("automatic-ldap");
}

// Writes the form that the XML constructor reads, in ascending key order. The writer escapes
// special characters, so a value with an ampersand survives the round trip. Without values the
// result is a config element with no children.
QString Config::getXml() const
{
    QString xml;
    QXmlStreamWriter writer(&xml);
    writer.writeStartElement(QStringLiteral("config"));
    for (auto it = m_Values.constBegin(); it != m_Values.constEnd(); ++it) {
        writer.writeStartElement(QStringLiteral("v"));
        writer.writeAttribute(QStringLiteral("k"), QString::number(it.key()));
        writer.writeCharacters(value(it.key()).toString());
        writer.writeEndElement();
    }
    writer.writeEndElement();
    return xml;
}

} // namespace Configuration

namespace Models {


namespace {
// One provider for the whole process, null until set. Only the pointer is kept, and nothing here
// deletes it.
Utils::StringProvider* g_StringProvider = nullptr;
}

void CommsSessionParticipants::setStringProvider(Utils::StringProvider* provider)
{
    g_StringProvider = provider;
}

Utils::StringProvider* CommsSessionParticipants::getStringProvider() { return g_StringProvider; }

} // namespace Models

namespace NetworkProxy {

SessionProxyFactory::SessionProxyFactory(QObject* parent) : QObject(parent) {}

void SessionProxyFactory::setCredentials(const QString& username, const QString& password,
                                         const QString& host)
{
    // Keyed by host, so different hosts can have different credentials.
    m_Credentials.insert(host, qMakePair(username, password));
}

ProxyInitializer::ProxyInitializer(QObject* parent) : QObject(parent) {}

SessionProxyFactory* ProxyInitializer::getProxyFactory()
{
    // Created on first use and then reused, with the initializer as its parent and so its owner.
    if (!m_ProxyFactory)
        m_ProxyFactory = new SessionProxyFactory(this);
    return m_ProxyFactory;
}

} // namespace NetworkProxy

} // namespace Zelq
