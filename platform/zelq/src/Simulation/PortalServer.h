#pragma once

#include "Simulation/Part.h"

#include <QString>

namespace Zelq {
namespace Simulation {

// The servers of embedded web content: whether they answer reloads, the services
// interface's login tokens and the web portal's sign-in token. The core objects read the
// state when they load or ask for a token.
class PortalServer : public Part
{
    Q_OBJECT
public:
    struct Data
    {
        bool urlReloadsRefused = false;
        bool tokenRetrieverAvailable = true;
        // Unless scripted, each login token is a fresh dummy.
        bool loginTokenScripted = false;
        QString loginToken;
        bool loginTokenError = false;
        QString vestoToken = QStringLiteral("v-portal");
        bool vestoTokenInQuery = false;
        bool vestoTokenRequired = false;
    };

    explicit PortalServer(QObject* parent = nullptr) : Part(parent) {}
    void reset(const AccountModel&) override { d = Data(); }
    const Data& data() const { return d; }
    QVariantMap snapshot() const override;

public slots:
    // The reload managers refuse every load while true.
    void refuseUrlReloads(bool refuse);
    // The answer to every later login-token request (an empty token or error makes it an
    // error answer).
    void setLoginTokenAnswer(const QString& token, bool error);
    // Unavailable retrievers hand out no token.
    void setTokenRetrieverAvailable(bool available);
    // The portal's sign-in token (empty: none), whether it goes in the address's query, and
    // whether the reload managers wait for it.
    void setVestoToken(const QString& token, bool inQuery, bool required);

private:
    Data d;
};

// The portal's state, the defaults while no service runs.
const PortalServer::Data& portalData();

} // namespace Simulation
} // namespace Zelq
