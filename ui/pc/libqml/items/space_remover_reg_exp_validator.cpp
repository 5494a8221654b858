/*
 * Edits the text by reference before the base validator judges it, so the caller's text loses its
 * blanks too.
 */
#include "libqml/items/space_remover_reg_exp_validator.h"

namespace QML {

SpaceRemoverRegExpValidator::SpaceRemoverRegExpValidator(QObject* parent) : QRegExpValidator(parent) {}

QValidator::State SpaceRemoverRegExpValidator::validate(QString& input, int& position) const
{
    input.remove(QLatin1Char(' '));
    return QRegExpValidator::validate(input, position);
}

} // namespace QML
