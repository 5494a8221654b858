/*
 * Keeps the state of a tab and reports its changes through signals. Setters ignore an equal value
 * and store before emitting, so slots already read the new state. Closing is only requested here:
 * closeUi() emits closeTab() and leaves the rest to the listeners.
 */
#include "Utils/tab_data.h"

#include "Utils/connect_check.h"
#include "libqml/window/window.h"

namespace Utils {

TabData::TabData(QObject* parent) : QObject(parent), m_Id(QUuid::createUuid()) {}

QString TabData::getTitle() const { return m_TitleOverride.isEmpty() ? m_Title : m_TitleOverride; }

// Both setters pass their own field, and the signal depends on the title shown: with an override
// set, a new plain title is stored silently.
void TabData::storeTitle(QString& field, const QString& text)
{
    if (field == text)
        return;
    const QString shownBefore = getTitle();
    field = text;
    const QString shown = getTitle();
    if (shown != shownBefore)
        emit titleChanged(shown);
}

void TabData::setTitle(const QString& title) { storeTitle(m_Title, title); }

void TabData::setTitleOverride(const QString& title) { storeTitle(m_TitleOverride, title); }

void TabData::setIsActiveTab(bool active)
{
    if (active == m_IsActiveTab)
        return;
    m_IsActiveTab = active;
    emit isActiveTabChanged(active);
}

void TabData::setUiShowMode(CommsUIDefs::UiShowMode mode)
{
    if (mode == m_UiShowMode)
        return;
    m_UiShowMode = mode;
    emit uiShowModeChanged();
    // Also emitted, with true, when one shown mode replaces another.
    emit uiShowChanged(mode != CommsUIDefs::NoUiShown);
}

QML::Window* TabData::getWindow() const { return m_Window; }

void TabData::connectWindowSpecificSignals(QML::Window* window, bool closeWithWindow)
{
    m_Window = window;
    if (closeWithWindow)
        m_CloseWindowConnection = CHECKED_CONNECT(this, &TabData::closeWindow, window, &QWindow::close);
}

void TabData::disconnectWindowSpecificSignals()
{
    // A destroyed window nulls the QPointer, and Qt has then already dropped the connection.
    if (m_Window)
        disconnect(m_CloseWindowConnection);
    m_CloseWindowConnection = QMetaObject::Connection();
}

bool TabData::closeUi()
{
    emit closeTab();
    return true;
}

} // namespace Utils
