#pragma once

#include <QObject>
#include <QString>

namespace Zelq {
namespace Controllers {

// Starts and stops the user's own share in a conversation.
class ShareHandler : public QObject
{
    Q_OBJECT
public:
    enum Error { ErrNone = 0, ErrStart = 1, ErrConnect = 2, ErrInitiate = 3 };
    Q_ENUM(Error)

    explicit ShareHandler(QObject* parent = nullptr);

    static QString enumToString(Error error);
    bool isActive() const { return m_Active; }

    // Recorded as "share.start" / "share.stop". The simulated share server then runs the
    // own Brix share of the handler's conversation on its chosen display, or ends it.
    void startShare();
    void stopShare();

    // Simulation: the share ended on an error.
    void stopOnError(Error error);

signals:
    void stoppedOnError(Zelq::Controllers::ShareHandler::Error error);

private:
    bool m_Active = false;
};

} // namespace Controllers
} // namespace Zelq
