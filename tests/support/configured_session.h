#pragma once

// A bare signed-in session opened on a freshly loaded account with configuration values and
// optional session objects (session.enableFeature) of the test's own; closed and reset at
// the end.

#include "sim_part.h"
#include "sim_session.h"


#include <QMap>
#include <QStringList>
#include <QVariant>

namespace TestSupport {

class ConfiguredSession
{
public:
    // variant: "desktop", "ucaas", "pluvo", …; empty keeps the seed's.
    explicit ConfiguredSession(const QMap<int, QVariant>& configuration,
                               const QStringList& features = {}, const QString& variant = QString())
    {
        simService()->reset();
        if (!variant.isEmpty())
            simService()->setVariant(variant);
        for (auto it = configuration.cbegin(); it != configuration.cend(); ++it)
            TestSupport::simSession().setConfigValue(it.key(), it.value());
        for (const QString& feature : features)
            TestSupport::simSession().enableFeature(feature, true);
        simService()->openTestSession();
    }
    ~ConfiguredSession()
    {
        if (session())
            TestSupport::simSession().closeSession();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        simService()->reset();
    }
    ConfiguredSession(const ConfiguredSession&) = delete;
    ConfiguredSession& operator=(const ConfiguredSession&) = delete;

    Zelq::Sessions::SessionManagerBase* session() const
    {
        Zelq::Client* client = simService()->client();
        return client ? client->currentSession() : nullptr;
    }
};

} // namespace TestSupport
