#pragma once

#include <QObject>
#include <QPointer>
#include <QString>

namespace Zelq {
namespace Configuration {
class Config;
}
namespace Qorx {

class TokenRetriever;

// Fetches one login token at a time for its owner.
class TokenFetcher : public QObject
{
    Q_OBJECT
public:
    TokenFetcher(TokenRetriever* retriever, const Configuration::Config* config, QObject* parent = nullptr);

    // tokenFetched answers; without a retriever it answers with an error at once.
    void fetchToken();

signals:
    void tokenFetched(const QString& token, bool error);

private:
    void onTokenReceived(int requestId, const QString& token, bool error);

    QPointer<TokenRetriever> m_Retriever;
    QPointer<const Configuration::Config> m_Config;
    int m_RequestId = 0;
};

} // namespace Qorx
} // namespace Zelq
