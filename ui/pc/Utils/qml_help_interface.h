#pragma once

#include "Utils/help_interface.h"

#include <QQuickView>

namespace Utils {

// A QML view with a help topic, built on the shared engine; its own meta-object lets the
// Help action find it.
class QmlHelpInterface : public QQuickView, public HelpInterface
{
    Q_OBJECT
public:
    explicit QmlHelpInterface(QWindow* parent);
};

} // namespace Utils
