#include "Utils/url_loader.h"

namespace Utils {

UrlLoader::UrlLoader(QObject* parent) : QObject(parent) {}

} // namespace Utils
