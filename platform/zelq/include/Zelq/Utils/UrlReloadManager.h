#pragma once

#include <QObject>

namespace Zelq {
namespace Utils {

// Decides for the session's embedded web views when a load may start and when views that
// failed load again: after a failure once the network is up, and all of them when the
// network comes back.
class UrlReloadManager : public QObject
{
    Q_OBJECT
public:
    explicit UrlReloadManager(QObject* parent = nullptr);

    // False while the network is down or the server refuses loads.
    bool canReload(bool contactTokenNeeded, bool vestoTokenNeeded) const;
    // The portal needs its sign-in token before it loads.
    bool vestoTokenRequired() const;

public slots:
    // A view failed: it gets doForceReloadView once a reload may happen.
    void onUrlLoadFailed();

signals:
    void doReloadIfNeeded(bool force);
    void doForceReloadView();
    void indicateNetworkDown();
    // The portal loaders are asked to reload.
    void reloadRequested();

private:
    void onNetworkAvailableChanged(bool available);
    void forceReloadWhenPossible();

    bool m_FailurePending = false;
};

} // namespace Utils
} // namespace Zelq
