#include "Utils/vesto_url_loader.h"

#include "Utils/connect_check.h"

#include <Zelq/Sessions/SessionManagerBase.h>

namespace Utils {

VestoUrlLoader::VestoUrlLoader(const QString& url, bool allowCredentialToken,
                               Zelq::Sessions::SessionManagerBase* session, QObject* parent)
    : UrlLoader(url, allowCredentialToken, session, parent)
{
    if (session)
        CHECKED_CONNECT(session, &Zelq::Sessions::SessionManagerBase::reloadVesto, this,
                        &VestoUrlLoader::reload);
}

} // namespace Utils
