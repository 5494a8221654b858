#pragma once

#include <QDialog>
#include <QDialogButtonBox>

class QLabel;

namespace Dialogs {

// The program's message box. Modal helpers return the dialog result and report the
// clicked standard button; no icon is shown.
class MessageWindow : public QDialog
{
    Q_OBJECT
public:
    MessageWindow(const QString& title, const QString& text, bool alwaysOnTop,
                  QDialogButtonBox::StandardButtons buttons, QWidget* parent = nullptr);
    ~MessageWindow() override;

    static int execCritical(const QString& title, const QString& text, bool alwaysOnTop,
                            QDialogButtonBox::StandardButtons buttons, int* clickedButton = nullptr,
                            QWidget* parent = nullptr);

    QString text() const;
    int clickedButton() const { return m_ClickedButton; }
    QDialogButtonBox* buttonBox() const { return m_Buttons; }

private:
    QLabel* m_Text = nullptr;
    QDialogButtonBox* m_Buttons = nullptr;
    int m_ClickedButton = QDialogButtonBox::NoButton;
};

} // namespace Dialogs
