/*
 * Looks up and stores an element's attributes in a list of name and value pairs, scanned from the
 * front with exact, case-sensitive names.
 */
#include <Kwo/Xml/Element.h>

namespace Kwo {
namespace Xml {

QString Element::attribute(const QString& name) const
{
    for (const QPair<QString, QString>& attribute : m_Attributes)
        if (attribute.first == name)
            return attribute.second;
    // Null tells an absent attribute from one whose value is merely empty.
    return QString();
}

bool Element::hasAttribute(const QString& name) const
{
    for (const QPair<QString, QString>& attribute : m_Attributes)
        if (attribute.first == name)
            return true;
    return false;
}

// Replacing in place keeps the attribute's position.
void Element::setAttribute(const QString& name, const QString& value)
{
    for (QPair<QString, QString>& attribute : m_Attributes)
        if (attribute.first == name) {
            attribute.second = value;
            return;
        }
    m_Attributes.append(qMakePair(name, value));
}

} // namespace Xml
} // namespace Kwo
