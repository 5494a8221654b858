/*
 * Translates configuration keys to names and back through one table, and reads a key as a flag,
 * where a missing session or configuration counts as false.
 */
#include <Zelq/Configuration/ConfigKey.h>

#include <Zelq/Configuration/Config.h>
#include <Zelq/Sessions/SessionManagerBase.h>

namespace Zelq {
namespace Configuration {

namespace {
struct Entry
{
    Key key;
    const char* name;
};

// A list entry (Foo, 7) becomes {KFoo, "Foo"}; the number is not needed here.
#define ZELQ_CONFIG_KEY_ENTRY(name, number) {K##name, #name},
const Entry kTable[] = {ZELQ_CONFIG_KEYS(ZELQ_CONFIG_KEY_ENTRY)};
#undef ZELQ_CONFIG_KEY_ENTRY
} // namespace

QString configKeyName(int key)
{
    for (const Entry& e : kTable)
        if (e.key == key)
            return QString::fromLatin1(e.name);
    return {};
}

// Names must match in case; an unknown one gives -1.
int configKeyFromName(const QString& name)
{
    for (const Entry& e : kTable)
        if (name == QLatin1String(e.name))
            return e.key;
    return -1;
}

bool configFlag(const Sessions::SessionManagerBase* session, Key key)
{
    return configFlag(session ? session->config() : nullptr, key);
}

bool configFlag(const Config* config, Key key) { return config && config->value(key).toBool(); }

} // namespace Configuration
} // namespace Zelq
