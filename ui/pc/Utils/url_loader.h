#pragma once

#include <QObject>

namespace Utils {

// Loads addresses for the QML views.
class UrlLoader : public QObject
{
    Q_OBJECT
public:
    explicit UrlLoader(QObject* parent = nullptr);
};

} // namespace Utils
