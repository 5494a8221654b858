/*
 * Holds one search hit as two separate text maps, one for fields and one for attributes, each
 * keyed by the enumerator's number. An unset key reads as an empty string, so readers cannot tell
 * it from a stored empty value, but comparison can: two hits differ if just one of them stores the
 * empty entry.
 */
#include <Zelq/Controllers/Search/SearchResultBase.h>

namespace Zelq {
namespace Controllers {
namespace Search {

QString SearchResultBase::getValue(FieldKey key) const { return m_Values.value(int(key)); }

void SearchResultBase::setValue(FieldKey key, const QString& value) { m_Values.insert(int(key), value); }

QString SearchResultBase::attribute(Attribute attribute) const { return m_Attributes.value(int(attribute)); }

void SearchResultBase::setAttribute(Attribute attribute, const QString& value)
{
    m_Attributes.insert(int(attribute), value);
}

bool SearchResultBase::operator==(const SearchResultBase& other) const
{
    return m_Kind == other.m_Kind && m_Values == other.m_Values && m_Attributes == other.m_Attributes;
}

} // namespace Search
} // namespace Controllers
} // namespace Zelq
