/*
 * Presents one search result as separate strings. Each getter asks m_Result for the attribute with
 * its own key at the time of the call, so nothing is cached, converted or filled in from another
 * attribute. What comes back for an attribute the result does not have is therefore up to
 * attribute().
 */
#include <Zelq/Controllers/Search/ContactSearchResultPtr.h>

namespace Zelq {
namespace Controllers {
namespace Search {

ContactSearchResultPtr::ContactSearchResultPtr(const SearchResultBase& result) : m_Result(result) {}

QString ContactSearchResultPtr::uri() const { return m_Result.attribute(SearchResultBase::Uri); }
QString ContactSearchResultPtr::displayName() const { return m_Result.attribute(SearchResultBase::DisplayName); }
QString ContactSearchResultPtr::firstName() const { return m_Result.attribute(SearchResultBase::FirstName); }
QString ContactSearchResultPtr::lastName() const { return m_Result.attribute(SearchResultBase::LastName); }
QString ContactSearchResultPtr::jid() const { return m_Result.attribute(SearchResultBase::Jid); }
QString ContactSearchResultPtr::phone() const { return m_Result.attribute(SearchResultBase::Phone); }
// The spelling differs in case from the key HiraganaFirstName, as it does in hiraganalastName and
// varnholtuid, so a search for the key's exact spelling does not find the getter's name.
QString ContactSearchResultPtr::hiraganafirstName() const
{
    return m_Result.attribute(SearchResultBase::HiraganaFirstName);
}
QString ContactSearchResultPtr::hiraganalastName() const
{
    return m_Result.attribute(SearchResultBase::HiraganaLastName);
}
QString ContactSearchResultPtr::pluvoGuid() const { return m_Result.attribute(SearchResultBase::PluvoGuid); }
QString ContactSearchResultPtr::pluvoEmail() const { return m_Result.attribute(SearchResultBase::PluvoEmail); }
QString ContactSearchResultPtr::varnholtuid() const { return m_Result.attribute(SearchResultBase::VarnholtUid); }

} // namespace Search
} // namespace Controllers
} // namespace Zelq
