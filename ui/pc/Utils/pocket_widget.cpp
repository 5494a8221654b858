/*
 * Hands each language-change event to the helper while that still exists, then passes the event on
 * to QWidget.
 */
#include "Utils/pocket_widget.h"

#include "Utils/language_change_helper.h"

#include <QEvent>

namespace Utils {

PocketWidget::PocketWidget(LanguageChangeHelper* helper)
    : QWidget(nullptr)
    , m_Helper(helper)
{
}

void PocketWidget::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange && m_Helper)
        m_Helper->broadcast(event);
    QWidget::changeEvent(event);
}

} // namespace Utils
