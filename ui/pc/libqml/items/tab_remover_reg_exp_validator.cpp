#include "libqml/items/tab_remover_reg_exp_validator.h"

namespace QML {

TabRemoverRegExpValidator::TabRemoverRegExpValidator(QObject* parent) : QRegExpValidator(parent) {}

} // namespace QML
