/*
 * Loads the web-engine module on demand, asks its entry point for the default cookie store and
 * passes that store to the web sign-in, once per process.
 */
#include "default_web_profile.h"

#include "web_module.h"

#include <Kwo/Core/Logging/Logger.h>
#include <Zelq/Sessions/VestoLogin.h>

#include <QCoreApplication>
#include <QLibrary>
#include <QStringList>

namespace ProcessEntry {

namespace {

// Beside the program once installed; the build folder's copy for programs run from the build.
QStringList moduleCandidates()
{
    return {QCoreApplication::applicationDirPath() + QStringLiteral("/" KC_WEB_MODULE_NAME),
            QStringLiteral(KC_WEB_MODULE_PATH)};
}

WebModule::DefaultCookieStoreEntry loadEntry()
{
    for (const QString& path : moduleCandidates()) {
        QLibrary module(path);
        // The store made by the module is kept for the life of the process, so the module's code
        // must stay loaded.
        module.setLoadHints(QLibrary::PreventUnloadHint);
        if (!module.load())
            continue;
        if (auto entry = reinterpret_cast<WebModule::DefaultCookieStoreEntry>(
                module.resolve(WebModule::kDefaultCookieStoreEntry)))
            return entry;
        KWO_LOG(4) << "Web-engine module without its entry point: " << path;
    }
    KWO_LOG(4) << "Web-engine module not found: " << moduleCandidates().join(QStringLiteral(", "));
    return nullptr;
}

} // namespace

QWebEngineCookieStore* defaultWebCookieStore()
{
    // The static's initialiser runs once, even with several threads calling; a null result is kept
    // too, so a failed load is not tried again.
    static QWebEngineCookieStore* const store = [] {
        const WebModule::DefaultCookieStoreEntry entry = loadEntry();
        QWebEngineCookieStore* made = entry ? entry() : nullptr;
        if (made)
            Zelq::Sessions::VestoLogin::setCookieStore(made);
        return made;
    }();
    return store;
}

} // namespace ProcessEntry
