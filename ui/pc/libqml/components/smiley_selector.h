#pragma once

#include "libqml/window/window.h"

#include <QPoint>
#include <QPointer>
#include <QRect>
#include <QSize>

class QAbstractItemModel;

namespace Zelq {
namespace Models {
class Smileys;
} // namespace Models
} // namespace Zelq

namespace QML {

// The smiley picker of a chat input: a tool-tip window by the mouse pointer. It is never
// closed, only hidden; its owner deletes it.
class SmileySelector : public Window
{
    Q_OBJECT
    Q_PROPERTY(QAbstractItemModel* smileys READ getSmileys CONSTANT)
public:
    explicit SmileySelector(QWindow* parent = nullptr);
    ~SmileySelector() override;

    // Loads the view, sizing the window to it; false when it fails.
    bool activate();
    // Shown, sized to the view and placed by the pointer.
    void showAtCursor();
    // Moves the window next to the pointer, on the pointer's screen.
    void placeByCursor();
    // Where the window's top-left corner goes relative to the pointer: centred on it, above it
    // with a 16 px gap when there is room, and 16 px inside the area's left and right edges.
    static QPoint cursorOffset(const QPoint& cursor, const QSize& window, const QRect& area);

    QAbstractItemModel* getSmileys() const;

    // A close request is refused: the picker stays as it is.
    bool handleClose() override;

    // The view's choice, handed on as it is.
    Q_INVOKABLE void smileySelected(const QString& emoji);

signals:
    void replaceSmiley(const QString& emojis);
    void windowHidden();
    void windowShown();
    void focusLost();

protected:
    void focusOutEvent(QFocusEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    QPointer<Zelq::Models::Smileys> m_Smileys;
};

} // namespace QML
