#pragma once

#include "libqml/window/window.h"

#include <QPoint>
#include <QRect>
#include <QSize>

namespace QML {

// The smiley picker of a chat input: a tool-tip window by the mouse cursor. A Close request
// only hides it; its owner deletes it.
class SmileySelector : public Window
{
    Q_OBJECT
public:
    explicit SmileySelector(QWindow* parent = nullptr);
    ~SmileySelector() override;

    // Loads the view; false when it fails.
    bool activate();
    // Sized to the view and placed by the cursor on the cursor's screen, then shown.
    void showAtCursor();
    // Top-left corner for a window of that size by the cursor: above it when there is room,
    // else below, kept 16 px inside the available area.
    static QPoint placement(const QPoint& cursor, const QSize& size, const QRect& available);

    bool handleClose() override;

    // The view's choice: passed on, then the picker hides.
    Q_INVOKABLE void choose(const QString& smiley);

signals:
    void replaceSmiley(const QString& smiley);
    void windowHidden();
    void windowShown();
    void focusLost();

protected:
    void focusOutEvent(QFocusEvent* event) override;
};

} // namespace QML
