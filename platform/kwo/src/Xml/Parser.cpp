#include <Kwo/Xml/Parser.h>

#include <QVector>
#include <QXmlStreamReader>

namespace Kwo {
namespace Xml {

Element Parser::parse(const Bytes& document)
{
    if (document.isEmpty())
        return Element();
    QXmlStreamReader reader(document.toByteArray());
    // Open elements, innermost last; built without recursion so deep input cannot exhaust
    // the stack.
    QVector<Element> open;
    Element root;
    while (!reader.atEnd()) {
        switch (reader.readNext()) {
        case QXmlStreamReader::DTD:
            // Entity declarations from outside text are never expanded.
            return Element();
        case QXmlStreamReader::StartElement: {
            if (open.size() >= s_MaxDepth)
                return Element();
            Element element(reader.name().toString());
            // Names without their namespace can repeat: the first one counts.
            for (const QXmlStreamAttribute& attribute : reader.attributes())
                if (!element.hasAttribute(attribute.name().toString()))
                    element.setAttribute(attribute.name().toString(), attribute.value().toString());
            open.append(element);
            break;
        }
        case QXmlStreamReader::Characters:
            if (!open.isEmpty())
                open.last().appendText(reader.text().toString());
            break;
        case QXmlStreamReader::EndElement: {
            Element done = open.takeLast();
            if (open.isEmpty())
                root = done;
            else
                open.last().appendChild(done);
            break;
        }
        default:
            break;
        }
    }
    if (reader.hasError())
        return Element();
    return root;
}

} // namespace Xml
} // namespace Kwo
