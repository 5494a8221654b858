#pragma once

#include "libqml/window/window.h"

namespace QML {

// The developer window for tuning the user-interface style; one at a time. Closing it
// deletes it.
class StyleView : public Window
{
    Q_OBJECT
    Q_PROPERTY(bool fontSelectorVisible READ isFontSelectorVisible NOTIFY fontSelectorVisibleChanged)
public:
    explicit StyleView(QWindow* parent = nullptr);
    ~StyleView() override;

    // The living style view, or null.
    static StyleView* instance();

    // Loads the view (again), sizing the window to it; false when it cannot be loaded.
    bool activate();

    bool isFontSelectorVisible() const;
    QSize computeMinimumSize() const override;

public slots:
    void toggleFontSelectorVisibility();
    void onFontFamilyChanged();

signals:
    void fontSelectorVisibleChanged(bool visible);

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    bool m_FontSelectorVisible = false;

    static StyleView* s_Instance;
};

} // namespace QML
