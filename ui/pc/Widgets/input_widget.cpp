/*
 * Prompts for one line of text, emits it trimmed through accepted() and closes. Blank input is
 * stopped in two places: textEdited() disables OK, and onAccepted() checks again because Return
 * does not go through the button. A subclass such as GroupNameInput sets title, prompt and length
 * limit after this constructor has filled the field.
 */
#include "Widgets/input_widget.h"

#include "Utils/connect_check.h"

#include "ui_input_widget.h"

#include <QPushButton>

namespace Widgets {

InputWidget::InputWidget(const QString& text, bool alwaysOnTop, QWidget* parent)
    : Window(parent, alwaysOnTop, true), m_Ui(new Ui::inputWidget)
{
    m_Ui->setupUi(this);
    setWindowFlags(windowFlags() | Qt::CustomizeWindowHint | Qt::WindowCloseButtonHint);
    setAttribute(Qt::WA_DeleteOnClose);

    m_Ui->nameEdit->setFocus();
    m_Ui->nameEdit->setText(text);
    m_Ui->nameEdit->selectAll();
    // The program's own text is judged once here; later only what the user types.
    textEdited(text);

    CHECKED_CONNECT(m_Ui->nameEdit, &QLineEdit::textEdited, this, &InputWidget::textEdited);
    CHECKED_CONNECT(m_Ui->nameEdit, &QLineEdit::returnPressed, this, &InputWidget::onAccepted);
    CHECKED_CONNECT(m_Ui->buttonBox, &QDialogButtonBox::accepted, this, &InputWidget::onAccepted);
    CHECKED_CONNECT(m_Ui->buttonBox, &QDialogButtonBox::rejected, this, &QWidget::close);
}

InputWidget::~InputWidget()
{
    delete m_Ui;
}

void InputWidget::setMaxLength(int length)
{
    // QLineEdit drops the selection when a new limit truncates the text, so it is put back
    // afterwards; selectionStart() is -1 when nothing was selected.
    const int start = m_Ui->nameEdit->selectionStart();
    const int selected = m_Ui->nameEdit->selectedText().size();
    m_Ui->nameEdit->setMaxLength(length);
    if (start >= 0)
        m_Ui->nameEdit->setSelection(start, selected);
}

void InputWidget::setPromptText(const QString& text)
{
    m_Ui->nameLabel->setText(text);
}

void InputWidget::textEdited(const QString& text)
{
    if (QPushButton* ok = m_Ui->buttonBox->button(QDialogButtonBox::Ok))
        ok->setEnabled(!text.trimmed().isEmpty());
}

void InputWidget::onAccepted()
{
    const QString text = m_Ui->nameEdit->text().trimmed();
    if (text.isEmpty())
        return;
    // The signal goes out before close(), which leads to the deletion of this widget.
    emit accepted(text);
    close();
}

void InputWidget::changeEvent(QEvent* event)
{
    Window::changeEvent(event);
}

} // namespace Widgets
