// Single-instance messages, process arguments and invitation links through the link readers.
// The first byte picks the road; the rest is the input.
#include "Utils/invitation_link.h"
#include "Utils/link_dispatch.h"
#include "Utils/log_redaction.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <cstdlib>

namespace {

void check(bool condition)
{
    if (!condition)
        std::abort();
}

void message(const QString& text)
{
    using Utils::LinkDispatch;
    QStringList tokens;
    const QVector<LinkDispatch::Step> steps = LinkDispatch::readMessage(text, &tokens);
    // The tokens put back together are the message.
    if (!text.isEmpty() && !LinkDispatch::isActivation(text) && !LinkDispatch::isIgnored(text))
        check(tokens.join(QString()) == text);
    if (LinkDispatch::isIgnored(text) || LinkDispatch::isActivation(text))
        check(steps.isEmpty());
    int calls = 0;
    for (const LinkDispatch::Step& step : steps) {
        if (step.kind == LinkDispatch::Kind::Call) {
            ++calls;
            // A call link never runs into the next argument.
            check(!step.text.contains(QLatin1String(" --")));
            check(text.contains(step.text));
        } else {
            check(step.text == step.text.trimmed());
        }
    }
    check(calls <= 3);
    check(steps.size() <= tokens.size());
    // The logged form holds at most a short scheme of the text.
    const QString logged = Utils::LogRedaction::link(text);
    check(logged.size() <= 13 + 24);
    // What is shown of the text is what stands before the "<N characters>" count.
    const QString shown = logged.left(logged.lastIndexOf(QLatin1Char('<')));
    check(shown.size() <= 13 && text.startsWith(shown));
}

void arguments(const QString& text)
{
    const QStringList list = text.split(QLatin1Char('\n'));
    const auto steps = Utils::LinkDispatch::readArguments(list);
    check(steps.size() <= list.size());
}

void invitation(const QByteArray& data)
{
    using Utils::InvitationLink;
    const QByteArray bytes = InvitationLink::decodeBase64Leniently(data);
    check(bytes.size() <= data.size() * 3 / 4 + 1);
    // Re-encoding and decoding again gives the same bytes.
    check(InvitationLink::decodeBase64Leniently(bytes.toBase64()) == bytes);
    const QString text = InvitationLink::decode(data);
    for (const char* key : {"call", "chat", "webcollab", "jid"}) {
        const QString value = InvitationLink::value(text, QLatin1String(key));
        check(!value.contains(QLatin1Char('"')));
        check(value.isEmpty() || text.contains(value));
    }
    // Plain text as decoded link text, too.
    const QString plain = QString::fromUtf8(data);
    check(!InvitationLink::value(plain, QStringLiteral("chat")).contains(QLatin1Char('"')));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size == 0)
        return 0;
    const QByteArray bytes(reinterpret_cast<const char*>(data) + 1, int(size) - 1);
    switch (data[0] % 3) {
    case 0: message(QString::fromUtf8(bytes)); break;
    case 1: arguments(QString::fromUtf8(bytes)); break;
    default: invitation(bytes); break;
    }
    return 0;
}
