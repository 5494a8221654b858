/*
 * Wraps a raw search hit as a conversation or message result. create picks the class from the
 * attributes that are filled in; the constructor then builds a file transfer if the hit names a
 * file and resolves the context and sender contacts if it is given a contacts manager. The getters
 * read the kept hit anew on each call, so just the transfer and the two contacts are prepared in
 * advance.
 */
#include <Zelq/Controllers/Search/MessagingGroupSearchResultPtr.h>

#include <Zelq/Controllers/Search/MessageSearchResultPtr.h>
#include <Zelq/Contacts/Contacts.h>
#include <Zelq/Contacts/IContact.h>
#include <Zelq/Data/FTAdapter.h>

namespace Zelq {
namespace Controllers {
namespace Search {

MessagingGroupSearchResultPtr* MessagingGroupSearchResultPtr::create(const SearchResultBase& result,
                                                                     Contacts::Contacts* contacts, QObject* parent)
{
    // Either attribute is enough, and it is the text that is tested, not its number: a chat type
    // of "0" still makes the hit a conversation.
    const bool conversation = !result.attribute(SearchResultBase::ChatType).isEmpty()
                              || !result.attribute(SearchResultBase::ConversationContext).isEmpty();
    // Callers must be ready for null, which is how a hit that belongs to no conversation is
    // reported.
    if (!conversation)
        return nullptr;
    // This comes after the conversation test, so a hit with a message context but neither chat
    // type nor conversation context still gives null.
    if (!result.attribute(SearchResultBase::MessageContext).isEmpty())
        return new MessageSearchResultPtr(result, contacts, parent);
    return new MessagingGroupSearchResultPtr(result, contacts, parent);
}

MessagingGroupSearchResultPtr::MessagingGroupSearchResultPtr(const SearchResultBase& result,
                                                             Contacts::Contacts* contacts, QObject* parent)
    : QObject(parent), m_Result(result)
{
    const QString fileName = result.attribute(SearchResultBase::FileName);
    if (!fileName.isEmpty()) {
        Data::FTAdapter::Values file;
        file.id = result.attribute(SearchResultBase::MessageContext);
        file.senderJid = result.attribute(SearchResultBase::Sender);
        file.fileName = fileName;
        file.size = result.attribute(SearchResultBase::FileSize).toLongLong();
        // getTimeStamp reads m_Result, which the initialiser list has already set by now.
        file.time = getTimeStamp();
        bool known = false;
        // A missing or non-numeric state leaves known false and counts as SSuccess. The flag is
        // needed because toInt also returns 0 on failure, which would look the same as a real
        // state "0".
        const int state = result.attribute(SearchResultBase::FileState).toInt(&known);
        file.state = known ? state : Data::FTAdapter::SSuccess;
        auto* transfer = new Data::FTAdapter(file, this);
        transfer->setPreview(QUrl(result.attribute(SearchResultBase::FilePreview)), QUrl());
        m_Transfer = transfer;
    }
    // The transfer above needs no contacts manager, so it exists even when both contacts stay
    // unset.
    if (!contacts)
        return;
    // An explicit context contact takes precedence over the peer address. A chat of another type
    // without one leaves m_ContextContact unset.
    QString context = result.attribute(SearchResultBase::ContextContact);
    // A one-to-one conversation's context is its peer.
    if (context.isEmpty() && (getChatType() == ChatType::E1To1 || getChatType() == ChatType::E1To1Guest))
        context = getConversationContext();
    if (!context.isEmpty())
        m_ContextContact = contacts->getCreateContact(context, true, false).Ptr();
    const QString sender = result.attribute(SearchResultBase::Sender);
    if (!sender.isEmpty())
        m_SenderContact = contacts->getCreateContact(sender, true, false).Ptr();
}

ChatType::Value MessagingGroupSearchResultPtr::getChatType() const
{
    // An absent or non-numeric chat type is read as 0, and the cast does not check that the number
    // is a known enumerator.
    return ChatType::Value(m_Result.attribute(SearchResultBase::ChatType).toInt());
}

QStringList MessagingGroupSearchResultPtr::getParticipants() const
{
    const QString joined = m_Result.attribute(SearchResultBase::Participants);
    // Splitting an empty string would give a list with one empty entry, hence the separate case.
    // "a|b" gives two participants.
    return joined.isEmpty() ? QStringList() : joined.split(QLatin1Char('|'));
}

QString MessagingGroupSearchResultPtr::getConversationContext() const
{
    return m_Result.attribute(SearchResultBase::ConversationContext);
}

QString MessagingGroupSearchResultPtr::getOrderData() const { return m_Result.attribute(SearchResultBase::OrderData); }

QDateTime MessagingGroupSearchResultPtr::getTimeStamp() const
{
    // A missing or malformed time gives an invalid QDateTime, so callers should test isValid
    // before using it.
    return QDateTime::fromString(m_Result.attribute(SearchResultBase::TimeStamp), Qt::ISODate);
}

QString MessagingGroupSearchResultPtr::getContent() const { return m_Result.attribute(SearchResultBase::Text); }

QString MessagingGroupSearchResultPtr::getSecondaryContent() const
{
    return m_Result.attribute(SearchResultBase::SecondaryContent);
}

// The core names a conversation hit by its participants' addresses.
QString MessagingGroupSearchResultPtr::getParticipantNames() const
{
    return getParticipants().join(QStringLiteral(", "));
}

QString MessagingGroupSearchResultPtr::getTitle() const { return m_Result.attribute(SearchResultBase::Title); }

} // namespace Search
} // namespace Controllers
} // namespace Zelq
