#pragma once

#include "Utils/tab_data.h"

#include <Zelq/Contacts/ContactPtr.h>

#include <QList>
#include <QString>

namespace Utils {

class TextFieldActionsHandler;

// A creation view (new chat, space, contact, group or room invitation) shown as a tab of the
// main window, with the participants and name it starts with.
class CreationUiData : public TabData
{
    Q_OBJECT
    Q_PROPERTY(int mode READ getMode CONSTANT)
    Q_PROPERTY(QString name READ getName CONSTANT)
    Q_PROPERTY(QObject* textFieldActionsHandler READ getTextFieldActionsHandlerObject CONSTANT)
public:
    CreationUiData(int mode, const QList<Zelq::Contacts::ContactPtr>& participants, const QString& name,
                   QObject* parent = nullptr);

    int getMode() const { return m_Mode; }
    QString getName() const { return m_Name; }
    QList<Zelq::Contacts::ContactPtr> getParticipants() const { return m_Participants; }
    TextFieldActionsHandler* getTextFieldActionsHandler() const { return m_TextFieldActionsHandler; }
    QObject* getTextFieldActionsHandlerObject() const;


private:
    int m_Mode;
    QList<Zelq::Contacts::ContactPtr> m_Participants;
    QString m_Name;
    TextFieldActionsHandler* m_TextFieldActionsHandler;
};

} // namespace Utils
