#pragma once

#include <Zelq/Controllers/Search/SearchResultBase.h>

namespace Zelq {
namespace Controllers {
namespace Search {

// A contact hit read through its contact accessors; null for a hit of another kind.
class ContactSearchResultPtr
{
public:
    explicit ContactSearchResultPtr(const SearchResultBase& result);

    bool isNull() const { return m_Result.kind() != SearchResultBase::ContactKind; }
    QString uri() const;
    QString displayName() const;
    QString firstName() const;
    QString lastName() const;
    QString jid() const;
    QString phone() const;
    QString hiraganafirstName() const;
    QString hiraganalastName() const;
    // The cloud service's identifier and e-mail address.
    QString pluvoGuid() const;
    QString pluvoEmail() const;
    // The telephony platform's user identifier.
    QString varnholtuid() const;
    QString getValue(FieldKey key) const { return m_Result.getValue(key); }

private:
    SearchResultBase m_Result;
};

} // namespace Search
} // namespace Controllers
} // namespace Zelq
