/*
 * Finds the default ring sounds in the bundled XML list and stores the choice in the caller's
 * settings. Both public getters share takeDefault and differ only in the marking attribute and the
 * setting key; the list is read and parsed afresh on each call.
 */
#include "Utils/Sounds/ring_signals.h"

#include <Kwo/Bytes.h>
#include <Kwo/Xml/Parser.h>
#include <Zelq/Setting/SettingKey.h>
#include <Zelq/Setting/Settings.h>

#include <QFile>
#include <QTextStream>

namespace Utils {
namespace Sounds {

namespace {
// The first match in document order wins, so with two marked ringers the second is ignored.
QString takeDefault(Zelq::Setting::Settings& settings, const QString& mark,
                    const Zelq::Setting::SettingKey& key)
{
    const Kwo::Xml::Element root = loadRingSignals();
    if (root.isNull())
        return QString();
    for (const Kwo::Xml::Element& child : root.children()) {
        // The mark must be exactly "true"; a missing attribute, "1" or "True" does not count.
        if (child.name() != QLatin1String("ringer") || child.attribute(mark) != QLatin1String("true"))
            continue;
        const QString file = child.attribute(QStringLiteral("file"));
        // Stored without asking whether a value exists, so callers look at the setting first.
        settings.setValue(key, file);
        return file;
    }
    return QString();
}
} // namespace

Kwo::Xml::Element loadRingSignals()
{
    QFile file(QStringLiteral(":/sounds/ring_signals.xml"));
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return Kwo::Xml::Element();
    QTextStream in(&file);
    const QString text = in.readAll();
    file.close();
    return Kwo::Xml::Parser::parse(Kwo::Bytes::fromString(text));
}

QString getDefaultRinger(Zelq::Setting::Settings& settings)
{
    return takeDefault(settings, QStringLiteral("default"),
                       Zelq::Setting::SettingKey(Zelq::Setting::RingFile));
}

QString getDefaultTeamTelephonyRinger(Zelq::Setting::Settings& settings)
{
    return takeDefault(settings, QStringLiteral("defaultTeamTelephony"),
                       Zelq::Setting::SettingKey(Zelq::Setting::TeamRingFile));
}

} // namespace Sounds
} // namespace Utils
