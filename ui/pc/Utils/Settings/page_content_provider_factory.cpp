/*
 * Creates the handler behind a settings page from the page's type. createPageContentProvider asks
 * one process-wide replaceable factory when one is set and otherwise falls back to the built-in
 * switch, which is the state at program start. setPageContentProviderFactory swaps that shared
 * factory and hands back the former one, so a caller can restore it later.
 */
#include "Utils/Settings/page_content_provider_factory.h"

#include "Utils/Settings/advanced_page_handler.h"
#include "Utils/Settings/extensions_page_handler.h"
#include "Utils/Settings/general_page_handler.h"
#include "Utils/Settings/incoming_calls_handler.h"
#include "Utils/Settings/media_page_handler.h"
#include "Utils/Settings/outgoing_calls_handler.h"
#include "Utils/Settings/services_page_handler.h"
#include "Utils/Settings/voicemail_page_handler.h"

#include <Zelq/ApiProvider/Controller.h>

namespace Utils {
namespace Settings {

namespace {
PageContentProvider* makeProgramProvider(SettingsPageType::Value type, QObject* page,
                                         Zelq::ApiProvider::Controller* apiController)
{
    // There is no default label, so a compiler can warn when a new page type lacks a case.
    // Invalid, or a value outside the enum, ends at the null return.
    switch (type) {
    case SettingsPageType::General: return new GeneralPageHandler(page);
    case SettingsPageType::Media: return new MediaPageHandler(page);
    case SettingsPageType::IncomingCalls: return new IncomingCallsHandler(page);
    case SettingsPageType::OutgoingCalls: return new OutgoingCallsHandler(page);
    case SettingsPageType::Voicemail: return new VoicemailPageHandler(page);
    case SettingsPageType::Services: return new ServicesPageHandler(page);
    case SettingsPageType::Extensions: return new ExtensionsPageHandler(apiController, page);
    case SettingsPageType::Advanced: return new AdvancedPageHandler(page);
    case SettingsPageType::Invalid: break;
    }
    return nullptr;
}

PageContentProviderFactory& currentFactory()
{
    // Constructed empty on first use, so it is ready even when called during static
    // initialisation.
    static PageContentProviderFactory factory;
    return factory;
}
} // namespace

PageContentProvider* createPageContentProvider(SettingsPageType::Value type, QObject* page,
                                               Zelq::ApiProvider::Controller* apiController)
{
    // Looked up on each call, so a swap affects only providers made afterwards.
    const PageContentProviderFactory& factory = currentFactory();
    return factory ? factory(type, page, apiController) : makeProgramProvider(type, page, apiController);
}

PageContentProviderFactory setPageContentProviderFactory(PageContentProviderFactory factory)
{
    // A moved-from std::function has an unspecified state, so the assignment below must follow
    // before anyone tests it.
    PageContentProviderFactory previous = std::move(currentFactory());
    currentFactory() = std::move(factory);
    return previous;
}

} // namespace Settings
} // namespace Utils
