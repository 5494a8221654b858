// Seed files through the checks the simulated account runs on them: parsing, the shipped
// schema, reading into the typed model, and writing it back out.
#include "Simulation/SeedFormat.h"
#include "Simulation/SeedSchema.h"

#include <QByteArray>
#include <QJsonObject>

#include <cstdint>
#include <cstdlib>

using namespace Zelq::Simulation;

namespace {

void check(bool condition)
{
    if (!condition)
        std::abort();
}

void checkIndexes(const AccountData& data)
{
    check(data.contactById.size() == data.contacts.size());
    check(data.contactByJid.size() == data.contacts.size());
    for (int i = 0; i < data.contacts.size(); ++i) {
        check(data.contactById.value(data.contacts.at(i).id, -1) == i);
        check(data.contactByJid.value(AccountData::jidKey(data.contacts.at(i).jid), -1) == i);
    }
    check(data.chatById.size() == data.chats.size());
    check(data.roomByJid.size() == data.rooms.size());
    check(data.historyIds.size() == data.history.size());
    check(data.voicemailIds.size() == data.voicemail.size());
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* bytes, size_t size)
{
    static const QJsonObject schema = SeedFormat::shippedSchema();
    check(!schema.isEmpty());
    static const QDateTime now = QDateTime::fromString(QStringLiteral("2024-05-01T12:00:00Z"), Qt::ISODate);

    QJsonObject seed;
    QString fault;
    if (!SeedFormat::parse(QByteArray(reinterpret_cast<const char*>(bytes), int(size)), &seed, &fault)) {
        check(!fault.isEmpty());
        return 0;
    }
    // The input as a schema too: hostile schemas must fail cleanly, never run away.
    SeedSchema::validate(seed, seed, nullptr);

    const bool valid = SeedSchema::validate(seed, schema, &fault);
    check(valid == fault.isEmpty());
    if (!valid) {
        check(fault.startsWith(QLatin1Char('$')));
        return 0;
    }
    QStringList problems;
    const AccountData data = SeedFormat::read(seed, now, &problems);
    checkIndexes(data);

    // What the model writes out is a seed again, and reads back to the same content.
    QJsonObject written = SeedFormat::write(data);
    check(!written.contains(QLatin1String("password")));
    written.insert(QLatin1String("password"), data.password);
    check(SeedSchema::validate(written, schema, nullptr));
    QStringList again;
    const AccountData reread = SeedFormat::read(written, now, &again);
    check(again.isEmpty());
    checkIndexes(reread);
    check(SeedFormat::write(reread) == SeedFormat::write(data));
    return 0;
}
