#pragma once

#include <Kwo/Xml/Element.h>

#include <QList>
#include <QMetaType>
#include <QObject>
#include <QString>

namespace Zelq {
namespace VersionUpdateControl {

struct VersionUpdateData
{
    // 4: no channel.
    enum UpdateChannel { Alpha = 0, Beta = 1, Recommended = 2, NoChannel = 4 };
};

// The session's software-update handler. Its availability and application state come from
// the simulated service (announceVersion / noUpdate / setUpdaterApplicationState).
class VersionUpdateHandler : public QObject
{
    Q_OBJECT
public:
    explicit VersionUpdateHandler(QObject* parent = nullptr);
    ~VersionUpdateHandler() override;

    // True when the first `parts` dot-separated numbers of version are greater than those of
    // the running program's version; text that is not numeric is never greater.
    static bool isVersionGreaterThan(const QString& version, int parts);

    bool getUpdateAvailable() const;
    int getApplicationState() const;
    // Answers through Client::newVersionFound (an update is announced) or Client::noNewUpdate.
    void checkForUpdate(bool triggeredByMenu, bool silent, bool force);
    void initializeXmlRoot(const Kwo::Xml::Element& root, bool triggeredByMenu);
    void setArgumentsForUpdater(const QString& arguments);

    QList<VersionUpdateData::UpdateChannel> getAvailableUpdateChannels() const;
    VersionUpdateData::UpdateChannel getCurrentUpdateChannel() const;

public slots:
    void setAutomaticUpdateOn(bool on);
    void onUpdateChannelChanged(Zelq::VersionUpdateControl::VersionUpdateData::UpdateChannel channel);

signals:
    void updateChannelsChanged(const QList<Zelq::VersionUpdateControl::VersionUpdateData::UpdateChannel>& channels);
    void automaticUpdateEnabledChanged(bool enabled);
    void updateChannelChangedOnAvailability(Zelq::VersionUpdateControl::VersionUpdateData::UpdateChannel channel);
    void downloadError(bool isMandatory);
    void downloadStarted();
    void downloadComplete();
};

} // namespace VersionUpdateControl
} // namespace Zelq

Q_DECLARE_METATYPE(Zelq::VersionUpdateControl::VersionUpdateData::UpdateChannel)
Q_DECLARE_METATYPE(QList<Zelq::VersionUpdateControl::VersionUpdateData::UpdateChannel>)
