#include "libqml/items/view_share_brix.h"

#include "Utils/connect_check.h"

#include <Zelq/Share/ShareBase.h>

#include <Kwo/Core/Logging/TraceScope.h>

#include <QPainter>
#include <QTimer>

#include <cmath>

namespace QML {

using Zelq::Share::ShareBase;

ViewShareBrix::ViewShareBrix(QQuickItem* parent) : QQuickPaintedItem(parent)
{
    KWO_TRACE_SCOPE();
}

ViewShareBrix::~ViewShareBrix()
{
    KWO_TRACE_SCOPE();
}

QObject* ViewShareBrix::share() const { return m_Share.data(); }

void ViewShareBrix::setShare(QObject* object)
{
    KWO_TRACE_SCOPE();
    ShareBase* share = qobject_cast<ShareBase*>(object);
    if (share == m_Share.data())
        return;
    if (m_Share) {
        disconnect(m_Share.data(), nullptr, this, nullptr);
        disconnect(this, nullptr, m_Share.data(), nullptr);
    }
    m_Share = share;
    if (!share)
        return;
    CHECKED_CONNECT(share, &ShareBase::frameChanged, this, &ViewShareBrix::shareImageReady);
    CHECKED_CONNECT(share, &ShareBase::viewUpdated, this, [this] { update(); });
    // The share is the context, so these end with it.
    CHECKED_CONNECT(this, &QQuickItem::widthChanged, share, [this, share] { share->setViewWidth(width()); });
    CHECKED_CONNECT(this, &QQuickItem::heightChanged, share, [this, share] { share->setViewHeight(height()); });
    QTimer::singleShot(0, share, [share] { share->viewActivated(); });
    // The size goes to the share bound here, and only while it is still the one shown: a share
    // bound after it gets its own call.
    QTimer::singleShot(0, this, [this, bound = QPointer<ShareBase>(share)] {
        if (!bound || bound != m_Share)
            return;
        bound->setViewWidth(width());
        bound->setViewHeight(height());
    });
}

void ViewShareBrix::shareImageReady(const QImage& frame)
{
    m_Image = frame;
    if (!m_ShareStarted) {
        emit shareStarted();
        m_ShareStarted = true;
    }
    update();
}

void ViewShareBrix::resizeViewShare(int w, int h)
{
    KWO_TRACE_SCOPE();
    const double ratio = double(w) / double(h);
    // A ratio that is not a number never equals the stored one.
    if (std::isnan(ratio) || ratio != m_AspectRatio) {
        m_AspectRatio = ratio;
        emit aspectRatioChanged();
    }
    update();
}

void ViewShareBrix::setBackgroundColor(const QColor& color) { m_BackgroundColor = color; }

void ViewShareBrix::paint(QPainter* painter)
{
    painter->fillRect(QRect(0, 0, int(width()), int(height())), m_BackgroundColor);
    painter->setRenderHint(QPainter::SmoothPixmapTransform, true);
    if (!m_Share)
        return;
    // Offsets are truncated toward zero, the scaled size rounded.
    const qreal scale = m_Share->scaleFactor();
    const QSizeF content = m_Share->contentSize();
    const QRect target(int(m_Share->horizontalOffset()), int(m_Share->verticalOffset()),
                       qRound(content.width() * scale), qRound(content.height() * scale));
    painter->drawImage(target, m_Image);
}

} // namespace QML
