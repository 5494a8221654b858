/*
 * Builds the object and passes its parent on to QObject.
 */
#include <BrixClient/WindowInformationObject.h>

namespace BrixClient {

WindowInformationObject::WindowInformationObject(QObject* parent) : QObject(parent) {}

} // namespace BrixClient
