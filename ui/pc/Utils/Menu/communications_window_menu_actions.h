#pragma once

#include <QObject>

namespace Utils {
namespace Actions {

// The menu actions of a communications window.
class CommunicationsWindowMenuActions : public QObject
{
    Q_OBJECT
public:
    explicit CommunicationsWindowMenuActions(QObject* parent = nullptr);
};

} // namespace Actions
} // namespace Utils
