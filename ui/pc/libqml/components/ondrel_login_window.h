#pragma once

#include "libqml/window/window.h"

#include <Zelq/Sessions/Ondrel.h>

#include <QPointer>
#include <QString>

namespace Zelq {
namespace Sessions {
class OndrelParticipant;
class OndrelSession;
} // namespace Sessions
} // namespace Zelq
namespace Utils {
class MenuBarHandler;
}

namespace QML {

// The join window of the meeting-only edition: follows the meeting being joined, asks a guest
// for a name and, after a meeting, says why it ended.
class OndrelLoginWindow : public Window
{
    Q_OBJECT
    Q_PROPERTY(QObject* ondSession READ getOndrelSession NOTIFY ondrelSessionChanged)
    Q_PROPERTY(QString guestName READ getGuestName WRITE setGuestName NOTIFY guestNameChanged)
    Q_PROPERTY(Zelq::Sessions::Ondrel::CloseCode closeCode READ getCloseCode NOTIFY closeCodeChanged)
    Q_PROPERTY(bool connectingAnimationVisibility READ getConnectingAnimationVisibility NOTIFY
                   connectingAnimationVisibilityChanged)
public:
    explicit OndrelLoginWindow(QWindow* parent = nullptr);
    ~OndrelLoginWindow() override;

    QObject* getOndrelSession() const;
    QString getGuestName() const;
    Zelq::Sessions::Ondrel::CloseCode getCloseCode() const;
    bool getConnectingAnimationVisibility() const;

    bool handleClose() override;
    QSize computeMinimumSize() const override;

signals:
    void windowClosed();
    void askForGuestName();
    void ondrelSessionChanged(QObject* ondSession);
    void guestNameChanged(QString name);
    void closeCodeChanged(Zelq::Sessions::Ondrel::CloseCode closeCode);
    void connectingAnimationVisibilityChanged();

public slots:
    void setOndrelSession(QObject* session);
    void setCloseCode(int closeCode);
    void setConnectingAnimationVisibility(bool visible);
    // Stores and announces the name even when it did not change.
    void setGuestName(const QString& name);
    void guestNameNeeded(Zelq::Sessions::OndrelParticipant* participant);

private:
    QPointer<Zelq::Sessions::OndrelSession> m_OndrelSession;
    QString m_GuestName;
    Zelq::Sessions::Ondrel::CloseCode m_CloseCode = Zelq::Sessions::Ondrel::None;
    bool m_ConnectingAnimationVisibility = true;
    Utils::MenuBarHandler* m_MenuBarHandler = nullptr;
};

} // namespace QML
