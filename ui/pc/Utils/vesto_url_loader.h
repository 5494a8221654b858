#pragma once

#include "Utils/url_loader.h"

namespace Utils {

// The loader of the contextual web portal: also reloads when the session asks for it.
class VestoUrlLoader : public UrlLoader
{
    Q_OBJECT
public:
    VestoUrlLoader(const QString& url, bool allowCredentialToken,
                   Zelq::Sessions::SessionManagerBase* session, QObject* parent = nullptr);
};

} // namespace Utils
