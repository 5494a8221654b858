/*
 * Shows delayed message boxes for three kinds of failure, each kept in its own guarded pointer.
 * The public methods differ only in their texts and in the pointer they pass; showBox does the
 * work and uses that pointer to tell whether a box of the kind still exists.
 */
#include "Utils/timeline_ui_helper.h"

#include "Dialogs/message_window.h"

namespace Utils {

namespace {
// Failures often come in bursts; the delay lets them gather in one box.
const int kBoxDelayMs = 1000;
} // namespace

TimelineUiHelper::TimelineUiHelper(QObject* parent) : QObject(parent) {}

TimelineUiHelper::~TimelineUiHelper()
{
    // A guard is null once its box is gone, so only living boxes are deleted. deleteLater leaves
    // the deletion to the event loop, in case a box is still handling an event.
    if (m_DeleteFailedBox)
        m_DeleteFailedBox->deleteLater();
    if (m_ReadStateFailedBox)
        m_ReadStateFailedBox->deleteLater();
    if (m_FaxNotOpenedBox)
        m_FaxNotOpenedBox->deleteLater();
}

void TimelineUiHelper::showDeleteFailedBox(bool alwaysOnTop)
{
    // The member is passed by reference, so showBox can both test it and fill it.
    showBox(m_DeleteFailedBox,
            tr("Action failed", "ERROR TITLE for Unable to delete selected message(s). Please try again later or "
                                "contact your administrator."),
            tr("Unable to delete selected message(s). Please try again later or contact your administrator.",
               "ERROR DESCRIPTION Unable to delete selected message(s). Please try again later or contact your "
               "administrator."),
            alwaysOnTop);
}

void TimelineUiHelper::showReadStateFailedBox(bool alwaysOnTop)
{
    showBox(m_ReadStateFailedBox,
            tr("Action failed", "ERROR TITLE for Unable to set selected state for message(s). Please try again "
                                "later or contact your administrator."),
            tr("Unable to set selected state for message(s). Please try again later or contact your "
               "administrator.",
               "ERROR DESCRIPTION Unable to set selected state for message(s). Please try again later or contact "
               "your administrator."),
            alwaysOnTop);
}

void TimelineUiHelper::showFaxNotOpenedBox(bool alwaysOnTop)
{
    showBox(m_FaxNotOpenedBox,
            tr("Action failed", "ERROR TITLE for Unable to open the fax. No program to show it is installed."),
            tr("Unable to open the fax. No program to show it is installed.",
               "ERROR DESCRIPTION Unable to open the fax. No program to show it is installed."),
            alwaysOnTop);
}

void TimelineUiHelper::showBox(QPointer<Dialogs::MessageWindow>& box, const QString& title, const QString& text,
                               bool alwaysOnTop)
{
    // An existing box keeps its text and its alwaysOnTop setting; the new arguments are dropped.
    // Three failures within the 1000 ms delay thus give one box, and a failure while it is visible
    // brings it to the front.
    if (box) {
        // One still waiting for its delay shows soon enough.
        if (box->isVisible())
            box->showAndActivate();
        return;
    }
    // The guard turns null by itself when the box is deleted, and the next failure then creates a
    // new one.
    box = Dialogs::MessageWindow::showInformation(title, text, alwaysOnTop, kBoxDelayMs, QDialogButtonBox::Ok,
                                                  false, true);
}

} // namespace Utils
