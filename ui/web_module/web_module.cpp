// The program's web-engine code, loaded on first use (ui/pc/default_web_profile.cpp): the
// web engine's libraries are large and bound at load, so the program does not link them.
#include "web_module.h"

#include <QWebEngineProfile>

#include <type_traits>

extern "C" Q_DECL_EXPORT QWebEngineCookieStore* kcDefaultWebCookieStore()
{
    QWebEngineProfile* profile = QWebEngineProfile::defaultProfile();
    return profile ? profile->cookieStore() : nullptr;
}

static_assert(std::is_same<decltype(&kcDefaultWebCookieStore), WebModule::DefaultCookieStoreEntry>::value,
              "the loader calls the entry point through this type");
