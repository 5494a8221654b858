#pragma once

#include "Widgets/window.h"

class QDialogButtonBox;
class QLineEdit;

namespace Widgets {

// A one-line input for a contact-group name: a new group when name is a null string,
// otherwise the edit form. Deletes itself when closed.
class GroupNameInput : public Window
{
    Q_OBJECT
public:
    static constexpr int KMaxLength = 256;

    GroupNameInput(const QString& name, bool alwaysOnTop, QWidget* parent);

    QLineEdit* lineEdit() const { return m_Edit; }
    QDialogButtonBox* buttonBox() const { return m_Buttons; }

signals:
    // The user confirmed the name (never empty).
    void accepted(const QString& text);

private:
    void accept();
    void updateOk();

    QLineEdit* m_Edit;
    QDialogButtonBox* m_Buttons;
};

} // namespace Widgets
