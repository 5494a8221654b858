#include <Zelq/Data/FTAdapter.h>

#include <Kwo/Core/Logging/Logger.h>

#include <QFileInfo>

namespace Zelq {
namespace Data {

FTAdapter::FTAdapter(QObject* parent) : QObject(parent) {}

FTAdapter::FTAdapter(const Values& values, QObject* parent) : QObject(parent), v(values) {}

bool FTAdapter::checkFileExistence() const
{
    return !v.localFilePath.isEmpty() && QFileInfo(v.localFilePath).isFile();
}

bool FTAdapter::isTooLarge(qlonglong size, bool) const { return size > KMaxFileSize; }

bool FTAdapter::canStillFail() const
{
    switch (v.state) {
    case SBegin:
    case SPrepare:
    case SStarting:
    case STransferring:
    case SAskingUser:
    case SWaitingForPeer:
        return true;
    default:
        return false;
    }
}

bool FTAdapter::fail(int state, int reason)
{
    if (!canStillFail()) {
        KWO_LOG(4) << "Zelq: transfer " << v.id << " has ended in state " << v.state;
        return false;
    }
    v.state = state;
    emit stateChanged(state);
    if (state == SSuccess || state == SDone)
        emit transferPartial(reason);
    else
        emit transferRejected(reason);
    return true;
}

} // namespace Data
} // namespace Zelq
