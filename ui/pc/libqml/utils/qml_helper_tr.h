#pragma once

#include <QCoreApplication>
#include <QString>

namespace QML {
// Texts of the QML helper, in its translation context.
inline QString qmlHelperTr(const char* text, const char* disambiguation = nullptr)
{
    return QCoreApplication::translate("QmlHelper", text, disambiguation);
}
} // namespace QML
