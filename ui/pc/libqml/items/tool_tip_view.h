#pragma once

#include "libqml/window/window.h"

#include <QPointer>
#include <QString>

namespace QML {

// The one small top-level window that shows the current tooltip text of the process.
class ToolTipView : public Window
{
    Q_OBJECT
    Q_PROPERTY(QString text READ getText NOTIFY textChanged)
public:
    // The view, made on first use.
    static ToolTipView* Instance();
    // Deletes the view when it exists.
    static void Destroy();

    ~ToolTipView() override;

    QString getText() const;
    void setText(const QString& text);

    // A close request never deletes the shared view.
    bool handleClose() override;

signals:
    void textChanged();

private:
    ToolTipView();

    QString m_Text;

    static QPointer<ToolTipView> m_Instance;
};

} // namespace QML
