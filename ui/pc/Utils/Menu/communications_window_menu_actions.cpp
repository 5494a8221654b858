#include "Utils/Menu/communications_window_menu_actions.h"

namespace Utils {
namespace Actions {

CommunicationsWindowMenuActions::CommunicationsWindowMenuActions(QObject* parent) : QObject(parent) {}

} // namespace Actions
} // namespace Utils
