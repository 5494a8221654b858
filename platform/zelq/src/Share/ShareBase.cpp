#include <Zelq/Share/ShareBase.h>

#include <QtGlobal>

namespace Zelq {
namespace Share {

ShareBase::ShareBase(QObject* parent) : QObject(parent) {}

void ShareBase::viewActivated()
{
    if (!m_Frame.isNull())
        emit frameChanged(m_Frame);
}

void ShareBase::setViewWidth(double width)
{
    if (qFuzzyCompare(m_ViewWidth + 1.0, width + 1.0))
        return;
    m_ViewWidth = width;
    relayout();
}

void ShareBase::setViewHeight(double height)
{
    if (qFuzzyCompare(m_ViewHeight + 1.0, height + 1.0))
        return;
    m_ViewHeight = height;
    relayout();
}

qreal ShareBase::horizontalOffset() const { return m_OffsetX; }
qreal ShareBase::verticalOffset() const { return m_OffsetY; }
qreal ShareBase::scaleFactor() const { return m_Scale; }
QSizeF ShareBase::contentSize() const { return m_ContentSize; }

void ShareBase::showRemoteFrame(const QImage& frame)
{
    m_Frame = frame;
    if (QSizeF(frame.size()) != m_ContentSize) {
        m_ContentSize = frame.size();
        relayout();
    }
    emit frameChanged(frame);
}

// Fit into the view and centre; without a known view or content the frame is unscaled.
void ShareBase::relayout()
{
    qreal scale = 1.0;
    if (m_ViewWidth > 0 && m_ViewHeight > 0 && !m_ContentSize.isEmpty())
        scale = qMin(m_ViewWidth / m_ContentSize.width(), m_ViewHeight / m_ContentSize.height());
    m_Scale = scale;
    m_OffsetX = m_ViewWidth > 0 ? (m_ViewWidth - m_ContentSize.width() * scale) / 2 : 0.0;
    m_OffsetY = m_ViewHeight > 0 ? (m_ViewHeight - m_ContentSize.height() * scale) / 2 : 0.0;
    emit viewUpdated();
}

void ShareBase::setState(int state)
{
    if (state == m_State)
        return;
    m_State = state;
    emit stateChanged();
}

} // namespace Share
} // namespace Zelq
