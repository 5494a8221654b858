/*
 * Adapts InputWidget to naming a contact group, choosing title and prompt by mode and renewing
 * them when the language changes.
 */
#include "Widgets/group_name_input.h"

#include <QEvent>

namespace Widgets {

// isNull() is narrower than isEmpty(): an empty but non-null name still counts as editing.
GroupNameInput::GroupNameInput(const QString& name, bool alwaysOnTop, QWidget* parent)
    : InputWidget(name, alwaysOnTop, parent), m_IsNewGroup(name.isNull())
{
    setMaxLength(256);
    setTexts();
}

QString GroupNameInput::getHelpContext() const
{
    return QStringLiteral("addGroup");
}

void GroupNameInput::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange)
        setTexts();
    InputWidget::changeEvent(event);
}

void GroupNameInput::setTexts()
{
    setTitle(m_IsNewGroup ? tr("New Group") : tr("Edit Group"));
    setPromptText(m_IsNewGroup ? tr("Enter a group name") : tr("Edit group name"));
}

} // namespace Widgets
