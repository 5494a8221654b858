#include "Utils/text_field_actions_handler.h"

namespace Utils {

TextFieldActionsHandler::TextFieldActionsHandler(QObject* parent)
    : QObject(parent)
{
}

} // namespace Utils
