#pragma once

#include <QHash>
#include <QObject>
#include <QPointer>

class QAbstractItemModel;

namespace Zelq {
namespace Sessions {
class SessionManagerBase;
}
} // namespace Zelq

namespace Utils {

namespace Sounds {
class BlfRingPlayer;
}

// Rings while a monitored colleague's line rings, keeps quiet while the client's own
// incoming-call ringer plays, and tells the busy-lamp window whether any line rings.
class BlfCallAlertHandler : public QObject
{
    Q_OBJECT
public:
    // The model's rows hold the monitored contacts under role 333; it is not owned.
    BlfCallAlertHandler(Zelq::Sessions::SessionManagerBase* session, QAbstractItemModel* blfContactsModel,
                        QObject* parent = nullptr);

    // Follows every monitored contact's line and reads the settings; a second run connects once.
    void initialize();

signals:
    // True while any monitored line rings.
    void blfAlert(bool alert);
    void blfSettingsChanged();

public slots:
    void onBlfStateChanged();
    void updateSettings();
    void incomingCallRingerPlaying();
    void incomingCallRingerStopped();

private:
    void initSoundPlayer();
    // -1 checks every line.
    void checkPlayingAlert(int contactId);
    void stopPlayingAlert();
    void logBlfContactStates() const;
    bool anyLineRinging() const;

    Sounds::BlfRingPlayer* m_RingPlayer = nullptr;
    QHash<int, int> m_ContactStates;
    QPointer<QAbstractItemModel> m_BlfContactsModel;
    bool m_IncomingRingerPlaying = false;
    bool m_PlayAlertEnabled = false;
    QPointer<Zelq::Sessions::SessionManagerBase> m_Session;
};

} // namespace Utils
