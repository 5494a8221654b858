// A Brix share's identity, its connection to the share server and its preview.
#include <Zelq/Share/ShareBrix.h>

#include <Zelq/Sessions/SubSession.h>

#include "Simulation/SessionBuilder.h"

#include <QColor>
#include <QList>
#include <QPointer>
#include <QUuid>

namespace Zelq {
namespace Share {

namespace {
QList<QPointer<ShareBrix>>& liveShares()
{
    static QList<QPointer<ShareBrix>> shares;
    return shares;
}
} // namespace

ShareBrix::ShareBrix(QObject* parent)
    : ShareBase(parent)
    , m_ShareId(QUuid::createUuid().toString(QUuid::WithoutBraces))
    , m_BrixSession(new Sessions::SubSession(Sessions::SubSession::SelfContained, this))
{
    // The simulation's preview: a plain picture of the shared screen's shape.
    m_PreviewImage = QImage(320, 180, QImage::Format_RGB32);
    m_PreviewImage.fill(QColor(0x2d, 0x4a, 0x6b));
    liveShares() << this;
}

ShareBrix::~ShareBrix() { liveShares().removeAll(this); }

ShareBrix* ShareBrix::findShare(const QString& shareId)
{
    liveShares().removeAll(nullptr);
    for (const QPointer<ShareBrix>& share : qAsConst(liveShares()))
        if (share && share->getShareId() == shareId)
            return share;
    return nullptr;
}

void ShareBrix::setBrixSessionState(int state) { Simulation::SessionBuilder::setSubSessionState(m_BrixSession, state); }

} // namespace Share
} // namespace Zelq
