/*
 * Confirms the closing of a window and stores the check box choice in the user's settings. Yes
 * saves the choice, emits accepted and closes; No just closes, so a changed check box is then
 * forgotten. The message is built in code, apart from the form's own texts, and has to be rebuilt
 * whenever the language changes.
 */
#include "Dialogs/team_telephony_close_dialog.h"

#include "Utils/connect_check.h"
#include "Utils/string_helper.h"
#include "ui_team_telephony_close_dialog.h"

#include <Zelq/Sessions/SessionManagerBase.h>
#include <Zelq/Setting/Settings.h>

#include <QEvent>

namespace Dialogs {

TeamTelephonyCloseDialog::TeamTelephonyCloseDialog(Zelq::Sessions::SessionManagerBase* session, bool alwaysOnTop,
                                                   QWidget* parent)
    : Widgets::Window(parent, alwaysOnTop, true)
    , m_Form(new Ui::ConfirmTeamTelephonyWindowClose)
    , m_Session(session)
{
    m_Form->setupUi(this);
    setCanMaximize(false);
    setResizable(false);
    translateLabel();
    CHECKED_CONNECT(m_Form->yesButton, &QPushButton::clicked, this, &TeamTelephonyCloseDialog::dialogAccepted);
    CHECKED_CONNECT(m_Form->noButton, &QPushButton::clicked, this, &TeamTelephonyCloseDialog::close);
}

TeamTelephonyCloseDialog::~TeamTelephonyCloseDialog() { delete m_Form; }

void TeamTelephonyCloseDialog::translateLabel()
{
    m_Form->label->setText(
        tr("By closing this window, you will no longer be able to receive team call status updates. To open the "
           "window again, go to %1 > %2.\n\nAre you sure you want to close the window?")
            .arg(tr("Options"), Utils::StringHelper::servicesText()));
}

void TeamTelephonyCloseDialog::dialogAccepted()
{
    // The session is a guarded pointer and may be gone by now; the choice is then not stored, but
    // the confirmation still goes out.
    if (m_Session)
        Zelq::Setting::Settings(0, m_Session->userLocalData())
            .setValue(Zelq::Setting::SettingKey(Zelq::Setting::AskBeforeClosingTeamWindow),
                      m_Form->alwaysAskCheckBox->isChecked());
    emit accepted();
    close();
}

void TeamTelephonyCloseDialog::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange) {
        // The user's tick is kept across the retranslation, and translateLabel has to come after
        // retranslateUi, which may overwrite the label with the form's own text.
        const bool ask = m_Form->alwaysAskCheckBox->isChecked();
        m_Form->retranslateUi(this);
        m_Form->alwaysAskCheckBox->setChecked(ask);
        translateLabel();
    }
    Widgets::Window::changeEvent(event);
}

} // namespace Dialogs
