#pragma once

#include <Zelq/Controllers/Search/FieldKey.h>

#include <QList>
#include <QMap>
#include <QMetaType>
#include <QString>

namespace Zelq {
namespace Controllers {
namespace Search {

// One search hit, copied by value through queued signals: the generic fields by FieldKey
// plus the attributes of its kind (a contact's names and addresses, a message's place).
class SearchResultBase
{
public:
    enum Kind { OtherKind, ContactKind, MessageKind };
    enum Attribute {
        Uri,
        DisplayName,
        FirstName,
        LastName,
        Jid,
        Phone,
        ChatId,
        MessageId,
        Sender,
        Text,
        HiraganaFirstName,
        HiraganaLastName,
        PluvoGuid,
        PluvoEmail,
        VarnholtUid,
        // Message hits: the conversation they belong to. Participants are joined by "|".
        ChatType,
        Participants,
        ConversationContext,
        ContextContact,
        OrderData,
        // Set on message-level hits only.
        MessageContext,
        TimeStamp,
        Title,
        SecondaryContent,
        // A file hit's transfer: its file, size in bytes, transfer state (Data::FTAdapter::State,
        // complete when unset) and the service's still picture of it.
        FileName,
        FileSize,
        FileState,
        FilePreview,
    };

    SearchResultBase() = default;
    explicit SearchResultBase(Kind kind) : m_Kind(kind) {}

    Kind kind() const { return m_Kind; }
    // Empty when the field was not set.
    QString getValue(FieldKey key) const;
    void setValue(FieldKey key, const QString& value);
    QString attribute(Attribute attribute) const;
    void setAttribute(Attribute attribute, const QString& value);

    bool operator==(const SearchResultBase& other) const;
    bool operator!=(const SearchResultBase& other) const { return !(*this == other); }

private:
    Kind m_Kind = OtherKind;
    QMap<int, QString> m_Values;
    QMap<int, QString> m_Attributes;
};

} // namespace Search
} // namespace Controllers
} // namespace Zelq

Q_DECLARE_METATYPE(Zelq::Controllers::Search::SearchResultBase)
Q_DECLARE_METATYPE(QList<Zelq::Controllers::Search::SearchResultBase>)
