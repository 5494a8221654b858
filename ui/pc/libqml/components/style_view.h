#pragma once

#include <QQuickView>

namespace QML {

// The developer window for tuning the user-interface style; one at a time.
class StyleView : public QQuickView
{
    Q_OBJECT
public:
    explicit StyleView(QWindow* parent = nullptr);
    ~StyleView() override;

    // The living style view, or null.
    static StyleView* instance();

    // Loads the view (again), sizing the window to it; false when it cannot be loaded.
    bool activate();

protected:
    bool event(QEvent* event) override;

private:
    static StyleView* s_Instance;
};

} // namespace QML
