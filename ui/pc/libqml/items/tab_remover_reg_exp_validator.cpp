/*
 * Swaps tabs for blanks one to one in the caller's own text, so its length and the cursor position
 * still hold.
 */
#include "libqml/items/tab_remover_reg_exp_validator.h"

namespace QML {

TabRemoverRegExpValidator::TabRemoverRegExpValidator(QObject* parent) : QRegExpValidator(parent) {}

QValidator::State TabRemoverRegExpValidator::validate(QString& input, int& position) const
{
    input.replace(QLatin1Char('\t'), QLatin1Char(' '));
    return QRegExpValidator::validate(input, position);
}

} // namespace QML
