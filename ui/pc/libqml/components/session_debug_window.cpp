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
        disconnect(m_Model, nullptr, this, nullptr);
    m_Model = model;
    if (model)
        // The guarded pointer is already null when destroyed arrives, so the reset is
        // announced here rather than through setModel.
        CHECKED_CONNECT(model, &QObject::destroyed, this, [this] {
            m_Model = nullptr;
            emit modelChanged(nullptr);
        });
    emit modelChanged(m_Model);
}

QSize SessionDebugWindow::computeMinimumSize() const
{
    return QSize(745, 100);
}

QAbstractItemModel* SessionDebugWindow::getModel() const
{
    return m_Model;
}

} // namespace QML
