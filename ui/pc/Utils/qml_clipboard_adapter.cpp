#include "Utils/qml_clipboard_adapter.h"

namespace Utils {

QmlClipboardAdapter::QmlClipboardAdapter(QObject* parent) : QObject(parent) {}

} // namespace Utils
