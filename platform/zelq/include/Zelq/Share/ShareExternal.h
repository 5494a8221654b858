#pragma once

#include <Zelq/Share/ShareBase.h>

#include <QString>

namespace Zelq {
namespace Share {

// A share run by another application that the user can be invited to join.
class ShareExternal : public ShareBase
{
    Q_OBJECT
public:
    explicit ShareExternal(QObject* parent = nullptr);

    // An invitation arrived and has not been joined yet.
    bool getReadyToJoin() const { return m_ReadyToJoin; }
    QString getInviter() const { return m_Inviter; }
    QString getJoinUrl() const { return m_JoinUrl; }

    // Simulation: an invitation arrives (invitationReceived).
    void receiveInvitation(const QString& inviter, const QString& joinUrl);
    // Joins the invited share: no longer ready, joined(inviter, url); recorded as "share.join".
    void join();

signals:
    void invitationReceived();
    void joined(const QString& inviter, const QString& joinUrl);

private:
    bool m_ReadyToJoin = false;
    QString m_Inviter;
    QString m_JoinUrl;
};

} // namespace Share
} // namespace Zelq
