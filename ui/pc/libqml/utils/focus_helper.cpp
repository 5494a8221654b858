/*
 * Turns a call from QML into the focusItemChanged signal, keeping no state.
 */
#include "libqml/utils/focus_helper.h"

namespace QML {

FocusHelper::FocusHelper(QObject* parent) : QObject(parent) {}

void FocusHelper::activeCommsItemSelected() { emit focusItemChanged(); }

} // namespace QML
