#include "Utils/timeline_ui_helper.h"

#include "Dialogs/message_window.h"

namespace Utils {

namespace {
const int kNoticeDelayMs = 1000;
}

TimelineUiHelper::TimelineUiHelper(QObject* parent) : QObject(parent) {}

TimelineUiHelper::~TimelineUiHelper()
{
    if (m_Notice)
        m_Notice->deleteLater();
}

void TimelineUiHelper::deleteVoicemailsFailed(bool alwaysOnTop)
{
    showNotice(tr("Unable to delete selected message(s). Please try again later or contact your administrator."),
               alwaysOnTop);
}

void TimelineUiHelper::settingVoicemailsReadStatusFailed(bool alwaysOnTop)
{
    showNotice(tr("Unable to set selected state for message(s). Please try again later or contact your administrator."),
               alwaysOnTop);
}

void TimelineUiHelper::showNotice(const QString& text, bool alwaysOnTop)
{
    // One notice at a time: an open one comes forward instead, telling the latest failure.
    if (m_Notice) {
        if (m_Notice->text() != text)
            m_Notice->setText(text);
        m_Notice->showAndActivate();
        return;
    }
    m_Notice = Dialogs::MessageWindow::showInformation(tr("Action failed"), text, alwaysOnTop, kNoticeDelayMs,
                                                       QDialogButtonBox::Ok, false, true);
}

} // namespace Utils
