#include "Utils/creation_ui_data.h"

#include "Utils/text_field_actions_handler.h"

namespace Utils {

CreationUiData::CreationUiData(int mode, const QList<Zelq::Contacts::ContactPtr>& participants, const QString& name,
                               QObject* parent)
    : TabData(parent), m_Mode(mode), m_Participants(participants), m_Name(name),
      m_TextFieldActionsHandler(new TextFieldActionsHandler(this))
{
}

QObject* CreationUiData::getTextFieldActionsHandlerObject() const { return m_TextFieldActionsHandler; }

} // namespace Utils
