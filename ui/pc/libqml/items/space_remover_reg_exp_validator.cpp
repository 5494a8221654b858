#include "libqml/items/space_remover_reg_exp_validator.h"

namespace QML {

SpaceRemoverRegExpValidator::SpaceRemoverRegExpValidator(QObject* parent) : QRegExpValidator(parent) {}

} // namespace QML
