#include <Zelq/Qorx/TokenFetcher.h>

#include <Zelq/Configuration/Config.h>
#include <Zelq/Configuration/ConfigKey.h>
#include <Zelq/Qorx/TokenRetriever.h>

namespace Zelq {
namespace Qorx {

TokenFetcher::TokenFetcher(TokenRetriever* retriever, const Configuration::Config* config, QObject* parent)
    : QObject(parent), m_Retriever(retriever), m_Config(config)
{
    if (retriever)
        connect(retriever, &TokenRetriever::tokenReceived, this, &TokenFetcher::onTokenReceived);
}

void TokenFetcher::fetchToken()
{
    if (!m_Retriever) {
        emit tokenFetched(QString(), true);
        return;
    }
    // The configuration values the services interface wants with a token request.
    const QVariant first = m_Config ? m_Config->value(Configuration::KLoginTokenArgument1) : QVariant();
    const QVariant second = m_Config ? m_Config->value(Configuration::KLoginTokenArgument2) : QVariant();
    m_RequestId = m_Retriever->requestLoginToken(first.toString(), second.toString());
}

void TokenFetcher::onTokenReceived(int requestId, const QString& token, bool error)
{
    // Answers to other fetchers of the same retriever are theirs.
    if (requestId != m_RequestId)
        return;
    m_RequestId = 0;
    emit tokenFetched(token, error);
}

} // namespace Qorx
} // namespace Zelq
