#include "Widgets/group_name_input.h"

#include "Utils/connect_check.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace Widgets {

GroupNameInput::GroupNameInput(const QString& name, bool alwaysOnTop, QWidget* parent)
    : Window(parent, alwaysOnTop, true), m_Edit(new QLineEdit(this)),
      m_Buttons(new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this))
{
    const bool editing = !name.isNull();
    setTitle(editing ? tr("Edit Group") : tr("New Group"));
    auto* layout = new QVBoxLayout(this);
    auto* label = new QLabel(tr("Group name:"), this);
    label->setBuddy(m_Edit);
    layout->addWidget(label);
    m_Edit->setMaxLength(KMaxLength);
    m_Edit->setText(name);
    m_Edit->selectAll();
    layout->addWidget(m_Edit);
    layout->addWidget(m_Buttons);
    setFocusProxy(m_Edit);
    CHECKED_CONNECT(m_Buttons, &QDialogButtonBox::accepted, this, &GroupNameInput::accept);
    CHECKED_CONNECT(m_Buttons, &QDialogButtonBox::rejected, this, &QWidget::close);
    CHECKED_CONNECT(m_Edit, &QLineEdit::textChanged, this, &GroupNameInput::updateOk);
    CHECKED_CONNECT(m_Edit, &QLineEdit::returnPressed, this, &GroupNameInput::accept);
    updateOk();
}

void GroupNameInput::updateOk()
{
    if (QPushButton* ok = m_Buttons->button(QDialogButtonBox::Ok))
        ok->setEnabled(!m_Edit->text().trimmed().isEmpty());
}

void GroupNameInput::accept()
{
    const QString text = m_Edit->text().trimmed();
    if (text.isEmpty())
        return;
    emit accepted(text);
    close();
}

} // namespace Widgets
