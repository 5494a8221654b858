#include "Utils/VersionUpdate/version_update_ui_helper.h"

#include <Kwo/Core/Logging/Logger.h>

namespace Utils {

VersionUpdateUIHelper::VersionUpdateUIHelper(QObject* parent)
    : QObject(parent)
{
}

VersionUpdateUIHelper::~VersionUpdateUIHelper() = default;

// The update dialogs come with the update notices; until then the notices are logged.
void VersionUpdateUIHelper::onNoNewUpdate()
{
    KWO_LOG(2) << "no new update";
}

void VersionUpdateUIHelper::onDownloadInProgress(qint64 received, qint64 total)
{
    KWO_LOG(1) << "update download " << received << "/" << total;
}

void VersionUpdateUIHelper::onUpdateDownloadError(bool mandatory)
{
    KWO_LOG(4) << "update download failed, mandatory: " << mandatory;
}

void VersionUpdateUIHelper::onUpdateDownloadStarted()
{
    KWO_LOG(2) << "update download started";
}

void VersionUpdateUIHelper::onErrorInStartingUpdater()
{
    KWO_LOG(4) << "starting the updater failed";
}

} // namespace Utils
