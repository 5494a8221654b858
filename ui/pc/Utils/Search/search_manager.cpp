#include "Utils/Search/search_manager.h"

namespace Utils {
namespace Search {

SearchManager::SearchManager(QObject* parent) : QObject(parent) {}

} // namespace Search
} // namespace Utils
