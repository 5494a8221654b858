#pragma once

#include <Kwo/Bytes.h>
#include <Kwo/Core/RefCountable.h>
#include <Kwo/Core/Refcounting/SmartPtr.h>

#include <QExplicitlySharedDataPointer>
#include <QList>
#include <QPair>
#include <QString>

namespace Kwo {
namespace Sip {
class Uri;
}

namespace Core {
namespace Refcounting {

// A parsed address is a shared value, not a QObject: its handle counts holders instead of
// watching the object.
template <>
class SmartPtr<Sip::Uri>
{
public:
    SmartPtr() = default;
    explicit SmartPtr(Sip::Uri* uri);

    const Sip::Uri* get() const { return m_Uri.data(); }
    const Sip::Uri* operator->() const { return m_Uri.data(); }
    explicit operator bool() const { return m_Uri; }
    bool operator==(const SmartPtr& other) const { return m_Uri == other.m_Uri; }
    bool operator!=(const SmartPtr& other) const { return m_Uri != other.m_Uri; }

private:
    QExplicitlySharedDataPointer<const Sip::Uri> m_Uri;
};

} // namespace Refcounting
} // namespace Core

namespace Sip {

using UriPtr = Core::Refcounting::SmartPtr<Uri>;

// One SIP, SIPS or tel address as it comes from the network: `"Name" <sip:user@host;params>`,
// `Name <sip:...>`, a bare `sip:`/`tel:` address, `user@host` or a number.
class Uri : public Core::RefCountable
{
public:
    // Null when the text holds no address of those forms.
    static UriPtr parse(const Bytes& text);

    // Null when the address came without a name; empty for a name sent empty ("").
    const Bytes& DisplayName() const { return m_DisplayName; }
    // As received, still percent-encoded; empty for an address of a host alone.
    const Bytes& Username() const { return m_Username; }
    // Without the port; empty for tel: addresses and bare numbers.
    const Bytes& Host() const { return m_Host; }
    // "sip", "sips" or "tel", in lower case; "sip" for addresses written without one.
    const Bytes& Scheme() const { return m_Scheme; }
    // 0 without a port.
    int Port() const { return m_Port; }
    // The value of an address parameter (name compared ignoring case); null when absent,
    // empty for a parameter without a value.
    Bytes Param(const QByteArray& name) const;
    const QList<QPair<Bytes, Bytes>>& Params() const { return m_Params; }

private:
    Uri() = default;
    bool parseAddress(const QByteArray& address);

    Bytes m_DisplayName;
    Bytes m_Username;
    Bytes m_Host;
    Bytes m_Scheme;
    int m_Port = 0;
    QList<QPair<Bytes, Bytes>> m_Params;
};

// %HH sequences decoded; a "%" not followed by two hex digits stays as it is.
Bytes UrlDecode(const Bytes& text);

// The user part of an address written as text ("Name <sip:user@host;p>", "tel:+1…", "user@host"),
// read leniently where parse() would refuse; empty for none.
QString userPartOf(QString address);

} // namespace Sip
} // namespace Kwo

// The address as "scheme:user@host" ("scheme:host" without a user), with its parameters
// when withParams; empty for a null address.
QString UTQS(const Kwo::Sip::UriPtr& uri, bool withParams);
