#pragma once

#include <QUrl>

namespace Utils {

// Password-help page with the user's language; empty when the service offers none.
QUrl getForgotPasswordUrl();

} // namespace Utils
