#pragma once

#include "Utils/help_interface.h"

#include <QWidget>

namespace Utils {

// A widget window with a help topic; its own meta-object lets the Help action find it.
class WidgetHelpInterface : public QWidget, public HelpInterface
{
    Q_OBJECT
public:
    explicit WidgetHelpInterface(QWidget* parent);
};

} // namespace Utils
