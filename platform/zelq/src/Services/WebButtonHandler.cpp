/*
 * Serves one configurable web button, chosen by index: it reads the button's address and target
 * from the configuration and fills in the address's placeholders. A caller checks
 * isLoginTokenRequired, asks requestToken if needed, waits for loginTokenReceived with the
 * returned id, and passes the token to resolveUrl. Configuration values are looked up on each
 * call, not kept.
 */
#include <Zelq/Services/WebButtonHandler.h>

#include "Simulation/Parts.h"

#include <Zelq/Configuration/Config.h>
#include <Zelq/Configuration/ConfigKey.h>
#include <Zelq/Contacts/Contacts.h>
#include <Zelq/Sessions/SessionManagerBase.h>
#include <Zelq/Simulation/Timing.h>
#include <Zelq/Utils/WebButtonHelper.h>

#include <QRandomGenerator>
#include <QUrl>

namespace Zelq {
namespace Services {

namespace {
const QLatin1String kTokenField("{token}");

// Another index would read a neighbouring button's keys.
bool isButton(int index) { return index >= 0 && index <= 3; }
} // namespace

WebButtonHandler::WebButtonHandler(Sessions::SessionManagerBase* session,
                                   const Configuration::Config* config,
                                   const Utils::SharedPointer<Contacts::Contacts>& contacts,
                                   const QString& language, int index, QObject* parent)
    : QObject(parent)
    , m_Session(session)
    , m_Config(config)
    , m_Contacts(contacts)
    , m_Language(language)
    , m_Index(index)
{
}

void WebButtonHandler::setActiveLanguage(const QString& language) { m_Language = language; }

// A missing configuration, an index outside 0 to 3 and an empty address all end as NotConfigured,
// so they need no test of their own.
bool WebButtonHandler::getReady() const { return m_Session && getErrorValue() == NoError; }

bool WebButtonHandler::isLoginTokenRequired(const QString& url) const { return url.contains(kTokenField); }

// The id is repeated in loginTokenReceived, so a caller with several requests open can tell the
// answers apart.
int WebButtonHandler::requestToken()
{
    const int id = ++m_LastRequestId;
    Simulation::recordRequest(QStringLiteral("webButton.requestToken"),
                              {{QStringLiteral("index"), m_Index}, {QStringLiteral("requestId"), id}});
    Simulation::later(Simulation::timing().serverRoundTrip, this, [this, id] {
        // A one-use dummy; it goes into the address only, never into a log.
        const QString token = QStringLiteral("t-%1").arg(QRandomGenerator::global()->generate64(), 0, 16);
        emit loginTokenReceived(id, token);
    });
    return id;
}

void WebButtonHandler::resolveUrl(QString& url, const QString& token) const
{
    // The address is changed in place. The token goes in last, so the helper does not see it.
    Utils::WebButtonHelper::resolveUrl(m_Contacts, m_Config, url, m_Language, QString());
    // Encoded so that the token cannot break the address: "a&b" goes in as "a%26b".
    url.replace(kTokenField, QString::fromUtf8(QUrl::toPercentEncoding(token)));
}

QString WebButtonHandler::getConfigUrl() const
{
    // The keys must be consecutive per button: index 2 reads KWebButtonUrl + 2.
    return m_Config && isButton(m_Index) ? m_Config->value(Configuration::KWebButtonUrl + m_Index).toString()
                                         : QString();
}

int WebButtonHandler::target() const
{
    return m_Config && isButton(m_Index) ? m_Config->value(Configuration::KWebButtonTarget + m_Index).toInt() : 0;
}

// 2 is the tab and 1 the main target; with 0, also the result for a missing value, both getters
// are false.
bool WebButtonHandler::getTargetTab() const { return target() == 2; }
bool WebButtonHandler::getTargetMain() const { return target() == 1; }

WebButtonHandler::Error WebButtonHandler::getErrorValue() const
{
    return getConfigUrl().isEmpty() ? NotConfigured : NoError;
}

} // namespace Services
} // namespace Zelq
