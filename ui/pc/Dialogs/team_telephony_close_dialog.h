#pragma once

#include "Widgets/window.h"

#include <QPointer>

namespace Ui {
class ConfirmTeamTelephonyWindowClose;
}

namespace Zelq {
namespace Sessions {
class SessionManagerBase;
}
} // namespace Zelq

namespace Dialogs {

// Asks before the Team Telephony window is hidden and keeps whether to ask again (user
// setting 31). Deleted when closed.
class TeamTelephonyCloseDialog : public Widgets::Window
{
    Q_OBJECT
public:
    TeamTelephonyCloseDialog(Zelq::Sessions::SessionManagerBase* session, bool alwaysOnTop,
                             QWidget* parent = nullptr);
    ~TeamTelephonyCloseDialog() override;

signals:
    void accepted();

public slots:
    void dialogAccepted();

protected:
    void changeEvent(QEvent* event) override;

private:
    void translateLabel();

    Ui::ConfirmTeamTelephonyWindowClose* m_Form;
    QPointer<Zelq::Sessions::SessionManagerBase> m_Session;
};

} // namespace Dialogs
