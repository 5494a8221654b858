#include "libqml/components/session_debug_window.h"

#include "Utils/connect_check.h"

namespace QML {

SessionDebugWindow::SessionDebugWindow(QWindow* parent)
    : Window(false, false, true, parent)
{
    setTitle(tr("Session Information"));
}

SessionDebugWindow::~SessionDebugWindow() = default;

void SessionDebugWindow::setModel(QAbstractItemModel* model)
{
    if (m_Model == model)
        return;
    if (m_Model)
        disconnect(m_Model, &QObject::destroyed, this, nullptr);
    m_Model = model;
    if (model)
        CHECKED_CONNECT(model, &QObject::destroyed, this, [this] {
            m_Model = nullptr;
            emit modelChanged();
        });
    emit modelChanged();
}

QAbstractItemModel* SessionDebugWindow::getModel() const
{
    return m_Model;
}

} // namespace QML
