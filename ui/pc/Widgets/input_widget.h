#pragma once

#include "Widgets/window.h"

namespace Ui {
class inputWidget;
}

namespace Widgets {

// A small window with one prompt and one line: confirms a trimmed, non-empty entry.
// Deletes itself when closed.
class InputWidget : public Window
{
    Q_OBJECT
public:
    InputWidget(const QString& text, bool alwaysOnTop, QWidget* parent);
    ~InputWidget() override;

    // Keeps the selection the line had.
    void setMaxLength(int length);
    void setPromptText(const QString& text);

signals:
    void accepted(const QString& text);

public slots:
    // OK is enabled exactly while the text, trimmed, is not empty.
    void textEdited(const QString& text);
    void onAccepted();

protected:
    void changeEvent(QEvent* event) override;

private:
    Ui::inputWidget* m_Ui;
};

} // namespace Widgets
