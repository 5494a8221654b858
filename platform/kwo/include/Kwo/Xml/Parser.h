#pragma once

#include <Kwo/Bytes.h>
#include <Kwo/Xml/Element.h>

namespace Kwo {
namespace Xml {

class Parser
{
public:
    // The root element of a whole document; null when the text is not well-formed XML,
    // carries a document type declaration or nests deeper than s_MaxDepth.
    static Element parse(const Bytes& document);

    static constexpr int s_MaxDepth = 256;
};

} // namespace Xml
} // namespace Kwo
