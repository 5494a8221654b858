#pragma once

#include <QObject>

namespace Utils {

// Cut, copy, paste and select-all for the focused QML text field of a window; a child of
// that window.
class TextFieldActionsHandler : public QObject
{
    Q_OBJECT
public:
    explicit TextFieldActionsHandler(QObject* parent);
};

} // namespace Utils
