#pragma once

#include <QObject>

namespace Utils {
namespace Search {

// Runs the searches of a window.
class SearchManager : public QObject
{
    Q_OBJECT
public:
    explicit SearchManager(QObject* parent = nullptr);
};

} // namespace Search
} // namespace Utils
