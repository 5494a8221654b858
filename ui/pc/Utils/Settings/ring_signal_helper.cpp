/*
 * Builds the entries of a ring-signal drop-down and works out which of them is selected. The
 * shipped list is loaded first, then joined with the stored file and the on flag, and a picked
 * description is later mapped back to its file. Descriptions serve as the lookup key and are
 * partly translated, so entries and selection have to be rebuilt together when the language
 * changes.
 */
#include "Utils/Settings/ring_signal_helper.h"

#include "Utils/Sounds/ring_signals.h"

#include <Kwo/Bytes.h>
#include <Zelq/Setting/Settings.h>

#include <QFileInfo>

namespace Utils {
namespace Settings {
namespace Helpers {

const QString RingSignalHelper::s_NoneRingSignal = QStringLiteral("none-ring-signal");

void RingSignalHelper::loadRingSignals(QList<RingSignal>& ringSignals)
{
    // The players read the same list through the same reader.
    const Kwo::Xml::Element root = Utils::Sounds::loadRingSignals();
    if (root.isNull())
        return;
    for (const Kwo::Xml::Element& child : root.children()) {
        if (child.name() != QLatin1String("ringer"))
            continue;
        RingSignal ringSignal;
        ringSignal.file = child.attribute(QStringLiteral("file"));
        ringSignal.description = child.attribute(QStringLiteral("description"));
        ringSignal.isDefault = Kwo::Bytes::fromString(child.attribute(QStringLiteral("default"))).toBool();
        // Either mark is enough: default false with defaultTeamTelephony true still gives
        // isDefault true.
        if (!ringSignal.isDefault)
            ringSignal.isDefault =
                Kwo::Bytes::fromString(child.attribute(QStringLiteral("defaultTeamTelephony"))).toBool();
        ringSignals << ringSignal;
    }
}

void RingSignalHelper::populateRingSignalSelection(Entries& entries, QString& selected,
                                                   const QList<RingSignal>& ringSignals,
                                                   const Zelq::Setting::SettingKey& fileKey,
                                                   const Zelq::Setting::SettingKey& enabledKey,
                                                   Zelq::Databases::UserLocalData* userLocalData)
{
    entries.clear();
    selected.clear();
    entries << qMakePair(tr("Select other..."), QString());

    Zelq::Setting::Settings settings(0, userLocalData);
    const QString storedFile = settings.value(fileKey, QVariant()).toString();
    const bool on = settings.value(enabledKey, true).toBool();

    const QString path = QFileInfo(storedFile).filePath();
    // Resource paths belong to shipped signals, which the loop below lists by description. A path
    // such as "C:/a.wav" gets an entry of its own, with the path as description too.
    if (!path.isEmpty() && !path.startsWith(QLatin1String(":/")) && !path.startsWith(QLatin1String("qrc:/"))) {
        entries << qMakePair(path, path);
        selected = path;
    }
    for (const RingSignal& ringSignal : ringSignals) {
        QString description = ringSignal.description;
        // Translated before it is stored, so that the entry and the selected text stay identical.
        if (description.compare(QLatin1String("standard ring signal"), Qt::CaseInsensitive) == 0)
            description = tr("Standard ring signal");
        entries << qMakePair(description, ringSignal.file);
        // With no stored file a default signal is selected. A later match overwrites an earlier
        // one, so of two defaults the last in the list wins.
        if ((ringSignal.isDefault && storedFile.isEmpty()) || ringSignal.file == storedFile)
            selected = description;
    }
    entries << qMakePair(tr("None"), s_NoneRingSignal);
    // The off flag outranks the stored file, which is left untouched. This relies on "None" having
    // been appended last.
    if (!on)
        selected = entries.last().first;
}

QStringList RingSignalHelper::getDescriptions(const Entries& entries)
{
    QStringList descriptions;
    for (const auto& entry : entries)
        descriptions << entry.first;
    return descriptions;
}

// "Select other..." also carries an empty file, so an empty result alone does not tell that entry
// from an unknown description.
QString RingSignalHelper::getFileForDescription(const QString& description, const Entries& entries)
{
    for (const auto& entry : entries)
        if (entry.first == description)
            return entry.second;
    return QString();
}

} // namespace Helpers
} // namespace Settings
} // namespace Utils
