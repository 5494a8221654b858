// Outside XML text (ring-signal lists, update descriptions) through the document reader.
#include <Kwo/Bytes.h>
#include <Kwo/Xml/Parser.h>

#include <QByteArray>

#include <cstdint>
#include <cstdlib>

namespace {
// Every element of a tree has a name; walks without recursion.
void checkTree(const Kwo::Xml::Element& root)
{
    QList<const Kwo::Xml::Element*> pending{&root};
    int depthGuard = 0;
    while (!pending.isEmpty()) {
        const Kwo::Xml::Element* element = pending.takeLast();
        if (element->isNull() || element->name().isEmpty())
            std::abort();
        for (const Kwo::Xml::Element& child : element->children())
            pending.append(&child);
        if (++depthGuard > 10 * 1000 * 1000)
            std::abort();
    }
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray text(reinterpret_cast<const char*>(data), int(size));
    const Kwo::Xml::Element root = Kwo::Xml::Parser::parse(Kwo::Bytes(text));
    if (!root.isNull())
        checkTree(root);
    // The same text parses the same way.
    if (Kwo::Xml::Parser::parse(Kwo::Bytes(text)).isNull() != root.isNull())
        std::abort();
    return 0;
}
