#pragma once

#include "Widgets/input_widget.h"

namespace Widgets {

// The name of a contact group: a new group when the name given is a null string, otherwise
// the group being renamed. Deletes itself when closed.
class GroupNameInput : public InputWidget
{
    Q_OBJECT
public:
    GroupNameInput(const QString& name, bool alwaysOnTop, QWidget* parent);

    QString getHelpContext() const override;

protected:
    void changeEvent(QEvent* event) override;

private:
    void setTexts();

    bool m_IsNewGroup;
};

} // namespace Widgets
