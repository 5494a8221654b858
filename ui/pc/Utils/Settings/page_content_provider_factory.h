#pragma once

#include "Utils/Settings/settings_page_type.h"

#include <functional>

class QObject;

namespace Zelq {
namespace ApiProvider {
class Controller;
}
} // namespace Zelq

namespace Utils {
namespace Settings {

class PageContentProvider;

// Makes the content provider of a page type with the page as its parent; null for a type
// without one. Only the Integrations page is given the API controller.
using PageContentProviderFactory = std::function<PageContentProvider*(
    SettingsPageType::Value type, QObject* page, Zelq::ApiProvider::Controller* apiController)>;

PageContentProvider* createPageContentProvider(SettingsPageType::Value type, QObject* page,
                                               Zelq::ApiProvider::Controller* apiController);

// Puts another factory in place (an empty one restores the program's); returns the one it
// replaced. Tests use it to fill pages with rows of their own.
PageContentProviderFactory setPageContentProviderFactory(PageContentProviderFactory factory);

} // namespace Settings
} // namespace Utils
