#pragma once

#include "Simulation/Part.h"

#include <QVariantList>
#include <QVariantMap>

#include <functional>
#include <optional>

class QUrl;

namespace Zelq {
namespace Simulation {

// What the computer and its operating system answer: administrator rights, elevated
// starts, the network, desktop visibility, sleep, the smart-card reader, the updater,
// usage analytics and the local API. Apart from the server's behaviour.
class Host : public Part
{
    Q_OBJECT
public:
    struct Data
    {
        bool initializeFailing = false;
        bool userAdmin = false;
        bool runningElevated = false;
        bool elevatedStartResult = false;
        bool wow64 = false;
        bool windowsSeven = false;
        bool updaterStarts = false;
        int updaterExitCode = 0;
        int updaterApplicationState = 0;
        bool networkAvailable = true;
        bool sleeping = false;
        int smartCardState = 0;
        QVariantList smartCardCertificates;
        bool apiInitializeResult = true;
        bool apiAddInListOffered = false;
        // Sound objects fail to start while false (no audio output device).
        bool soundOutputAvailable = true;
        // Opens web-button and portal links instead of the system; null: the system.
        std::function<bool(const QUrl&)> urlOpener;
        // The computer has programs that open web pages, folders and documents (a browser, a
        // file manager, a viewer); without them every address handed over is refused.
        bool desktopOpenersAvailable = true;
        QStringList refusedUrls;
        // While scripted, every save dialog is answered with savePath (empty: cancelled)
        // instead of asking the user; the names the dialogs suggested since, in order.
        bool saveDialogsScripted = false;
        QString savePath;
        QStringList saveDialogNames;
        // The folders the dialogs started in, in the same order.
        QStringList saveDialogFolders;
        // One-off events (noteEvent by operation).
        QVariantMap events;
        // Connectors installed for the local API (the Integrations page's list), by "id".
        QList<QVariantMap> installedConnectors;
    };

    explicit Host(QObject* parent = nullptr);
    void reset(const AccountModel& account) override;
    const Data& data() const { return d; }
    QVariantMap snapshot() const override;

    void setUrlOpener(std::function<bool(const QUrl&)> opener) { d.urlOpener = std::move(opener); }
    // The save dialog's answer: the scripted one (noting the suggested name and the folder
    // it starts in), or nothing when the system's dialog should ask.
    std::optional<QString> answerSaveDialog(const QString& suggestedName, const QString& folder);
    // Whether an address can be handed to the computer's openers; a refused one is noted.
    bool acceptsUrl(const QUrl& url);

public slots:
    // The control operations of the computer (scripts: "host.<op>"); reset() puts each back.
    // Initialize() fails until reset().
    void failInitialize() { d.initializeFailing = true; }
    void setUserAdmin(bool admin) { d.userAdmin = admin; }
    void setRunningElevated(bool elevated) { d.runningElevated = elevated; }
    void setElevatedStartResult(bool result) { d.elevatedStartResult = result; }
    void setWow64(bool wow64) { d.wow64 = wow64; }
    void setWindowsSeven(bool seven) { d.windowsSeven = seven; }
    // The updater "starts" when started is true and then ends with exitCode.
    void setUpdaterResult(bool started, int exitCode);
    void setUpdaterApplicationState(int state) { d.updaterApplicationState = state; }
    // The network-interface monitor reports the change; reset() makes the network available.
    void setNetworkAvailable(bool available);
    // The client's native event observer reports these.
    void setDesktopVisible(bool visible);
    void clickNonClientArea(qint64 wid);
    void setSleeping(bool sleeping);
    // State 1 (card in) lists the seed's certificates, or the given ones; any other state
    // takes the card out and empties the list.
    void setSmartCard(int state);
    void setSmartCard(int state, const QVariantList& certificates);
    // The key storage reports that a key had to be made anew (KeyStorage::KeyType).
    void failKeyStorage(int keyType);
    // Local API: Initialize's answer (default true), whether getModel(1) offers the add-in
    // list (default false).
    void setApiInitializeResult(bool result) { d.apiInitializeResult = result; }
    void setApiAddInListOffered(bool offered) { d.apiAddInListOffered = offered; }
    // A command from a local client ("showClientWindow", "callVoicemail",
    // "communicationAttempt", "requestGuestJoinLink", "openWebTab" …).
    void apiCommand(const QString& name, const QVariantList& args);
    // An add-in makes itself known and waits for the user's decision (the add-in list).
    void addConnector(const QString& name, const QString& vendor, const QString& description,
                      const QString& version);
    // An installed connector: "id", "name", "vendor", "description", "version", "connected",
    // "state" (1 enabled, 2 disabled), "vesto" (the web portal's own).
    void installConnector(const QVariantMap& connector);
    // Changes "connected" and/or "state" of an installed connector.
    void setConnector(const QString& id, const QVariantMap& changes);
    void removeConnector(const QString& id);
    // Usage analytics: enabled, posts pending, one post finished.
    void setAnalyticsEnabled(bool enabled);
    void setPendingAnalyticsPosts(int posts) { emit analyticsPendingPostsChanged(qMax(0, posts)); }
    void finishAnalyticsPost();
    // Sound objects fail to start while false, and playing ones stop; reset() makes the
    // output available again.
    void setSoundOutputAvailable(bool available);
    // Save dialogs are answered with path (empty: the user cancels) while scripted.
    void scriptSaveDialogs(bool scripted, const QString& path);
    // No browser, file manager or document viewer is installed while false; reset() installs
    // them again.
    void setDesktopOpenersAvailable(bool available);
    // The user's hot key with text highlighted in another program; true when the open
    // session's shortcut-dial controller dialled it.
    bool highlightToCall(const QString& text, bool confirmationRequired);
    // The desktop-phone integration asks for a call to the contact (JID); true when placed.
    bool requestLyncCall(const QString& jid);

private:
    void changeSmartCard(int state, const QVariantList& certificates, bool useSeed);

signals:
    void soundOutputAvailableChanged(bool available);
    // Receivers set the answer.
    void highlightToCallRequested(const QString& text, bool confirmationRequired, bool& dialled);
    void lyncCallRequested(const QString& jid, bool& placed);
    void networkAvailableChanged(bool available);
    void desktopVisibleChanged(bool visible);
    void nonClientAreaClicked(qint64 wid);
    void sleepingChanged(bool sleeping);
    void smartCardChanged();
    void keyGenerationFailed(int keyType);
    void apiCommandReceived(const QString& name, const QVariantList& args);
    // name, vendor, description, version
    void connectorAdded(const QVariantMap& connector);
    void connectorInstalled(const QVariantMap& connector);
    void installedConnectorChanged(const QString& id, const QVariantMap& connector);
    void connectorRemoved(const QString& id);
    void analyticsEnabledChanged(bool enabled);
    void analyticsPendingPostsChanged(int posts);
    void analyticsPostFinished();
    void desktopOpenersAvailableChanged(bool available);

private:
    Data d;
    QVariantList m_SeedCertificates;
};

} // namespace Simulation
} // namespace Zelq
