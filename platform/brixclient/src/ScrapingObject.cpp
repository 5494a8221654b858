#include <BrixClient/ScrapingObject.h>

namespace BrixClient {

ScrapingObject::ScrapingObject(QObject* parent) : QObject(parent) {}

} // namespace BrixClient
