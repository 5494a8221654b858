#include "default_web_profile.h"

#include <Zelq/Sessions/VestoLogin.h>

#include <QWebEngineCookieStore>
#include <QWebEngineProfile>

namespace ProcessEntry {

QWebEngineProfile* defaultWebProfile()
{
    static QWebEngineProfile* const profile = [] {
        QWebEngineProfile* created = QWebEngineProfile::defaultProfile();
        if (created)
            Zelq::Sessions::VestoLogin::setCookieStore(created->cookieStore());
        return created;
    }();
    return profile;
}

} // namespace ProcessEntry
