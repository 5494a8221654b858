#pragma once
// The program's message boxes on screen: finding, answering and clearing them.

#include "Dialogs/message_window.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QList>
#include <QPushButton>

namespace TestSupport {

inline QList<Dialogs::MessageWindow*> messageBoxes()
{
    QList<Dialogs::MessageWindow*> found;
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (auto* box = qobject_cast<Dialogs::MessageWindow*>(widget))
            found << box;
    return found;
}

// Clicks the box's button with that text (standard or added); false when there is none.
inline bool clickButton(Dialogs::MessageWindow* box, const QString& text)
{
    if (!box)
        return false;
    for (QAbstractButton* button : box->buttonBox()->buttons()) {
        if (button->text().remove(QLatin1Char('&')) == text) {
            button->click();
            return true;
        }
    }
    return false;
}

// The button texts of a box, in their order.
inline QStringList buttonTexts(Dialogs::MessageWindow* box)
{
    QStringList texts;
    for (QAbstractButton* button : box->buttonBox()->buttons())
        texts << button->text().remove(QLatin1Char('&'));
    return texts;
}

// Deletes every message box left when it goes, so a failed check leaves none behind.
struct MessageBoxCleaner
{
    ~MessageBoxCleaner() { qDeleteAll(messageBoxes()); }
};

} // namespace TestSupport
