/*
 * Stands between the program and the simulated update server: it passes the server's signals on,
 * reads its state, and records requests before acting on them. The outcome of checkForUpdate() is
 * not returned but triggered on the server after a simulated round trip. Comparing versions needs
 * no server; it measures a text against the program's own version.
 */
#include <Zelq/VersionUpdateControl/VersionUpdateHandler.h>

#include <Zelq/Client.h>
#include <QPointer>

#include "Simulation/Host.h"
#include "Simulation/UpdateServer.h"
#include <Zelq/Simulation/Timing.h>
#include "Simulation/Parts.h"

#include <QCoreApplication>
#include <QStringList>
#include <QVariantMap>

#ifndef ZELQ_VERSION
// Has to be a string literal, as isVersionGreaterThan() wraps it in QStringLiteral.
#define ZELQ_VERSION "0.0.0.0"
#endif

namespace Zelq {
namespace VersionUpdateControl {

namespace {

// The numbers of a version text, padded with zeros to `parts`; false when one is not a number.
bool versionNumbers(const QString& text, int parts, QList<qulonglong>* numbers)
{
    const QStringList fields = text.trimmed().split(QLatin1Char('.'));
    // Fields beyond `parts` are not looked at: "5.2.x" is fine for two parts and fails for three.
    // After a failure the list may be partly filled, so callers must not use it.
    for (int i = 0; i < parts; ++i) {
        if (i >= fields.size()) {
            // "5.2" read as three parts gives 5, 2, 0.
            numbers->append(0);
            continue;
        }
        bool ok = false;
        // An empty field is no number either, so "5..1" and an empty text are refused.
        const qulonglong value = fields.at(i).toULongLong(&ok);
        if (!ok)
            return false;
        numbers->append(value);
    }
    return true;
}

} // namespace

VersionUpdateHandler::VersionUpdateHandler(QObject* parent)
    : QObject(parent)
{
    // The list's registration brings its sequential-iterable conversion.
    qRegisterMetaType<VersionUpdateData::UpdateChannel>();
    qRegisterMetaType<QList<VersionUpdateData::UpdateChannel>>();
    // Looked up once: the signals below come from the server that exists at construction, while
    // the other methods look it up on each call.
    Simulation::UpdateServer* server = Simulation::updateServer();
    if (!server)
        return;
    // The list is read again at this moment and converted to the enum type for the listeners.
    connect(server, &Simulation::UpdateServer::channelsChanged, this, [this] {
        emit updateChannelsChanged(getAvailableUpdateChannels());
    });
    connect(server, &Simulation::UpdateServer::automaticUpdateAllowedChanged, this,
            &VersionUpdateHandler::automaticUpdateEnabledChanged);
    connect(server, &Simulation::UpdateServer::channelChangedOnAvailability, this, [this](int channel) {
        emit updateChannelChangedOnAvailability(VersionUpdateData::UpdateChannel(channel));
    });
}

QList<VersionUpdateData::UpdateChannel> VersionUpdateHandler::getAvailableUpdateChannels() const
{
    QList<VersionUpdateData::UpdateChannel> channels;
    // The list stays empty without a server.
    if (Simulation::updateServer())
        for (int channel : Simulation::updateServer()->data().channels)
            channels << VersionUpdateData::UpdateChannel(channel);
    return channels;
}

VersionUpdateData::UpdateChannel VersionUpdateHandler::getCurrentUpdateChannel() const
{
    return VersionUpdateData::UpdateChannel(
        Simulation::updateServer() ? Simulation::updateServer()->data().currentChannel : 4);
}

void VersionUpdateHandler::setAutomaticUpdateOn(bool on)
{
    // The wish is recorded and nothing else: no state changes here or on the server.
    Simulation::recordRequest(QStringLiteral("versionUpdate.setAutomaticUpdateOn"), {{QStringLiteral("on"), on}});
}

void VersionUpdateHandler::onUpdateChannelChanged(VersionUpdateData::UpdateChannel channel)
{
    // Recorded even without a server to receive the channel.
    Simulation::recordRequest(QStringLiteral("versionUpdate.updateChannelChanged"),
                              {{QStringLiteral("channel"), int(channel)}});
    if (Simulation::updateServer())
        Simulation::updateServer()->setCurrentChannel(channel);
}

VersionUpdateHandler::~VersionUpdateHandler() = default;

bool VersionUpdateHandler::isVersionGreaterThan(const QString& version, int parts)
{
    // The version set on the application goes before the one built in.
    QString own = QCoreApplication::applicationVersion();
    if (own.isEmpty())
        own = QStringLiteral(ZELQ_VERSION);
    QList<qulonglong> candidate;
    QList<qulonglong> current;
    // A version that cannot be read counts as not greater. This also ensures that both lists hold
    // exactly `parts` numbers for the loop below.
    if (parts <= 0 || !versionNumbers(version, parts, &candidate)
        || !versionNumbers(own, parts, &current))
        return false;
    for (int i = 0; i < parts; ++i) {
        // The first difference decides, and as a number: 5.10 is greater than 5.9, which a text
        // comparison would turn round.
        if (candidate.at(i) != current.at(i))
            return candidate.at(i) > current.at(i);
    }
    // Equal in all compared parts: "5.2.7" is not greater than "5.2.1" when two parts are asked
    // for.
    return false;
}

bool VersionUpdateHandler::getUpdateAvailable() const
{
    return Simulation::updateServer() && Simulation::updateServer()->data().updateAvailable;
}

int VersionUpdateHandler::getApplicationState() const
{
    return Simulation::host() ? Simulation::host()->data().updaterApplicationState : 0;
}

void VersionUpdateHandler::checkForUpdate(bool triggeredByMenu, bool silent, bool force)
{
    // Unlike the other requests, this one is not recorded when there is no server.
    Simulation::UpdateServer* server = Simulation::updateServer();
    if (!server)
        return;
    Simulation::recordRequest(QStringLiteral("versionUpdate.checkForUpdate"),
                              {{QStringLiteral("triggeredByMenu"), triggeredByMenu},
                               {QStringLiteral("silent"), silent},
                               {QStringLiteral("force"), force}});
    // The server may be destroyed during the delay; the guard then reads as null and the check
    // ends without an answer.
    QPointer<Simulation::UpdateServer> guard(server);
    Simulation::later(Simulation::timing().serverRoundTrip, this, [guard] {
        if (!guard)
            return;
        // Read when the delay is over, so an update that became available in the meantime is
        // announced.
        if (guard->data().updateAvailable)
            guard->announceVersion(guard->data().lastAnnounced);
        else
            guard->noUpdate();
    });
}

void VersionUpdateHandler::initializeXmlRoot(const Kwo::Xml::Element& root, bool triggeredByMenu)
{
    // Just whether the element is empty goes into the record; its content is not read.
    Simulation::recordRequest(QStringLiteral("versionUpdate.initializeXmlRoot"),
                              {{QStringLiteral("empty"), root.isEmpty()},
                               {QStringLiteral("triggeredByMenu"), triggeredByMenu}});
}

void VersionUpdateHandler::setArgumentsForUpdater(const QString& arguments)
{
    // Recorded in either case, then handed on if a server exists.
    Simulation::recordRequest(QStringLiteral("versionUpdate.setArgumentsForUpdater"),
                              {{QStringLiteral("arguments"), arguments}});
    if (Simulation::UpdateServer* server = Simulation::updateServer())
        server->setUpdaterArguments(arguments);
}

} // namespace VersionUpdateControl
} // namespace Zelq
