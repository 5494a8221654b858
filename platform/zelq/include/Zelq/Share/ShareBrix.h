#pragma once

#include <BrixClient/BrixClient.h>
#include <Zelq/Share/ShareBase.h>

#include <QList>
#include <QString>

namespace Zelq {
namespace Sessions {
class SubSession;
}
} // namespace Zelq

namespace Zelq {
namespace Share {

// A conversation's screen share on the share server.
class ShareBrix : public ShareBase
{
    Q_OBJECT
public:
    explicit ShareBrix(QObject* parent = nullptr);

    // The user holds the floor: their screen is the one shown.
    bool isFloorHolder() const { return m_FloorHolder; }

    // Simulation: the share server drives these.
    // Emits isFloorHolderChanged when the value changes.
    void setFloorHolder(bool floorHolder);
    // The share fails: brixError, then it stops.
    void fail(BrixClient::BrixLIBERROR error, BrixClient::ErrorType type);
    // The share ends: state None, then shareStopped, once.
    void stop() override;
    bool holdsFloor() const override { return m_FloorHolder; }
    // The user ends the share; when the user owns it, it is stopped by its owner.
    void stopByUser();
    // The owner ended the share (not the room, the server or a failure).
    bool isStoppedByOwner() const { return m_StoppedByOwner; }

signals:
    void brixError(BrixClient::BrixLIBERROR error, BrixClient::ErrorType type);
    void isFloorHolderChanged();
    void shareStopped();

private:
    bool m_FloorHolder = false;
    bool m_Stopped = false;
    bool m_StoppedByOwner = false;

    // Identity, connection, preview and desktop composition.
public:
    ~ShareBrix() override;
    // Unique among the program's shares.
    Q_INVOKABLE QString getShareId() const { return m_ShareId; }
    // The share's connection to the share server; state 3 is connected.
    Sessions::SubSession* getBrixSession() const { return m_BrixSession; }
    // The picture of what the own share shows; null while there is none.
    QImage getPreviewImage() const { return m_PreviewImage; }
    // Desktop composition has no counterpart here: the calls are only recorded.
    Q_INVOKABLE void setAero(bool enabled) { m_AeroCalls << enabled; }
    QList<bool> aeroCalls() const { return m_AeroCalls; }
    // The live share with that id, or null.
    static ShareBrix* findShare(const QString& shareId);

    // Simulation: the preview picture and the connection's state.
    void setPreviewImage(const QImage& image) { m_PreviewImage = image; }
    void setBrixSessionState(int state);
    // The share may run and stop again.
    void rearm()
    {
        m_Stopped = false;
        m_StoppedByOwner = false;
    }

private:
    QString m_ShareId;
    Sessions::SubSession* m_BrixSession = nullptr;
    QImage m_PreviewImage;
    QList<bool> m_AeroCalls;

    // What the own share shows.
public:
    // The display (screen number) chosen to share.
    int currentDisplay() const { return m_CurrentDisplay; }
    void setCurrentDisplay(int display)
    {
        m_CurrentDisplay = display;
        m_CurrentApplication = -1;
    }
    // The application (process id) chosen to share instead of a display; -1 none.
    qint64 currentApplication() const { return m_CurrentApplication; }
    void setCurrentApplication(qint64 pid) { m_CurrentApplication = pid; }

private:
    int m_CurrentDisplay = 0;
    qint64 m_CurrentApplication = -1;
};

} // namespace Share
} // namespace Zelq
