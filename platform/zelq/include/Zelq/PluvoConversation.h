#pragma once

#include <QObject>

namespace Zelq {

// A conversation of the cloud messaging service; the desktop toasts only carry the type.
class PluvoConversation : public QObject
{
    Q_OBJECT
public:
    explicit PluvoConversation(QObject* parent = nullptr) : QObject(parent) {}
};

} // namespace Zelq
