/*
 * Answers searches and contact syncs, either from the account's data or from replies a script has
 * prepared. answer() first looks for a prepared failure of the type, then for prepared results of
 * the type and text, and only then calls search(). A prepared reply is used up by the request it
 * answers, and reset() drops those left over. Directory entries and contacts are both turned into
 * a Person, so one matching rule and one way of building results serve both.
 */
#include "Simulation/SearchBackend.h"

#include "Simulation/Parts.h"
#include "Simulation/SessionServer.h"

#include <Kwo/Core/Logging/Logger.h>
#include <Zelq/Simulation/AccountModel.h>

#include <QDateTime>
#include <QHash>
#include <QPair>

#include <algorithm>
#include <QJsonArray>
#include <QJsonObject>
#include <QRegularExpression>

namespace Zelq {
namespace Simulation {

using Controllers::Search::FieldKey;
using Controllers::Search::FieldKeyCount;

namespace {

// Contact property numbers of phone numbers: work, mobile, home, extension, pager.
const int kNumberProperties[] = {20, 21, 22, 23, 24};
// Sent as the Phone attribute and not as a numbered field, which is why fieldOfProperty() has no
// entry for it.
const int kWorkPhoneProperty = 20;

// The result field that carries a contact property, where one does.
int fieldOfProperty(int property)
{
    // A property without an entry gives -1 and contactResult() leaves it out: 22 gives field 1, 20
    // gives -1.
    static const QHash<int, int> fields = {
        {21, 0},  {22, 1},  {24, 3},  {9, 4},   {45, 5},  {10, 6},  {11, 7},  {12, 8},
        {17, 9},  {18, 10}, {19, 11}, {52, 12}, {54, 13}, {23, 14}, {4, 15},  {49, 16},
        {50, 17}, {51, 18}, {14, 19}, {15, 20}, {13, 21},
    };
    return fields.value(property, -1);
}

bool startsWith(const QString& value, const QString& query) { return value.startsWith(query, Qt::CaseInsensitive); }

// The whole text or one of its words starts with the query.
bool textMatches(const QString& text, const QString& query)
{
    // The whole text is tried first because a query with a space in it, such as "ann b", can never
    // be the start of a single word.
    if (startsWith(text, query))
        return true;
    static const QRegularExpression space(QStringLiteral("\\s+"));
    for (const QString& word : text.split(space, Qt::SkipEmptyParts))
        if (startsWith(word, query))
            return true;
    return false;
}

// Keeps the digits only: "+1 555 0151" becomes "15550151".
QString digitsOf(const QString& text)
{
    QString digits;
    for (QChar c : text)
        if (c.isDigit())
            digits.append(c);
    return digits;
}

// A typed number matches however it is spaced: "+1555015" finds "+1 555 0151".
bool numberMatches(const QString& number, const QString& query)
{
    if (number.isEmpty())
        return false;
    if (startsWith(number, query))
        return true;
    static const QRegularExpression dialable(QStringLiteral("^[0-9+()\\-. ]+$"));
    const QString typed = digitsOf(query);
    // The query may hold only dialable characters, otherwise "b2" would find each number that
    // starts with 2. It also needs at least one digit, otherwise a lone "-" would find every
    // number. For "+1555015" the digits 1555015 are compared with 15550151, which starts with
    // them. Digits from the middle of a number do not match.
    return !typed.isEmpty() && dialable.match(query).hasMatch() && digitsOf(number).startsWith(typed);
}

bool addressMatches(const QString& address, const QString& query)
{
    if (address.isEmpty())
        return false;
    // The part after the scheme is tried as well, so "ann" finds "sip:ann". A colon in first place
    // has no scheme before it and is not skipped.
    const int colon = address.indexOf(QLatin1Char(':'));
    return startsWith(address, query) || (colon > 0 && startsWith(address.mid(colon + 1), query));
}

// What can be searched and shown of one person, whichever source it came from. The keys of
// properties are contact property numbers.
struct Person
{
    QString displayName, firstName, lastName, jid, uri;
    QMap<int, QString> properties;
};

// One hit is enough, in a name, a phone number, the jid or the uri. Other properties are carried
// into the result but not searched.
bool personMatches(const Person& p, const QString& query)
{
    for (const QString& name : {p.displayName, p.firstName, p.lastName})
        if (!name.isEmpty() && textMatches(name, query))
            return true;
    for (int property : kNumberProperties)
        if (numberMatches(p.properties.value(property), query))
            return true;
    return addressMatches(p.jid, query) || addressMatches(p.uri, query);
}

// The attributes are set even when empty, whereas an empty property leaves its field unset.
SearchBackend::Result contactResult(const Person& p)
{
    SearchBackend::Result result(SearchBackend::Result::ContactKind);
    result.setAttribute(SearchBackend::Result::DisplayName, p.displayName);
    result.setAttribute(SearchBackend::Result::FirstName, p.firstName);
    result.setAttribute(SearchBackend::Result::LastName, p.lastName);
    result.setAttribute(SearchBackend::Result::Jid, p.jid);
    result.setAttribute(SearchBackend::Result::Uri, p.uri);
    result.setAttribute(SearchBackend::Result::Phone, p.properties.value(kWorkPhoneProperty));
    for (auto it = p.properties.cbegin(); it != p.properties.cend(); ++it) {
        const int field = fieldOfProperty(it.key());
        if (field >= 0 && !it.value().isEmpty())
            result.setValue(FieldKey(field), it.value());
    }
    return result;
}

// Directory entries fill no uri, so they are found by name, number or jid only.
Person personOf(const QJsonObject& entry)
{
    Person p;
    p.displayName = entry.value(QStringLiteral("displayName")).toString();
    p.firstName = entry.value(QStringLiteral("firstName")).toString();
    p.lastName = entry.value(QStringLiteral("lastName")).toString();
    p.jid = entry.value(QStringLiteral("jid")).toString();
    const QJsonObject properties = entry.value(QStringLiteral("properties")).toObject();
    // A key that is not a number becomes property 0, which is neither searched nor shown. Going
    // through toVariant() turns a JSON number into text, where QJsonValue::toString() would give
    // an empty one.
    for (auto it = properties.begin(); it != properties.end(); ++it)
        p.properties.insert(it.key().toInt(), it.value().toVariant().toString());
    return p;
}

// Unlike a directory entry, a contact also brings a uri to match.
Person personOf(const ContactRecord& contact)
{
    Person p;
    p.displayName = contact.displayName;
    p.firstName = contact.firstName;
    p.lastName = contact.lastName;
    p.jid = contact.jid;
    p.uri = contact.sipUri;
    for (auto it = contact.properties.cbegin(); it != contact.properties.cend(); ++it)
        p.properties.insert(it.key(), it.value().toString());
    return p;
}

// The directory entries' "source" that answers a type; empty: none.
QString sourceOfType(int type)
{
    // An empty source makes search() return nothing, as for types 11, 12 and 13. Type 9 is dealt
    // with before the source is asked for.
    switch (type) {
    case 1:
    case 2:
        return QStringLiteral("server");
    case 7:
        return QStringLiteral("ldap");
    case 10:
        return QStringLiteral("cloud");
    default:
        return QString();
    }
}

// Decides the kind for prepared results only; search() sets the kind of its own results itself.
SearchBackend::Result::Kind kindOfType(int type)
{
    if (type == 9 || type == 11)
        return SearchBackend::Result::MessageKind;
    if (type == 12 || type == 13)
        return SearchBackend::Result::OtherKind;
    return SearchBackend::Result::ContactKind;
}

// Cuts prepared lists to the first MaxResults entries; search() keeps to the same limit while it
// collects.
QList<SearchBackend::Result> capped(QList<SearchBackend::Result> results)
{
    if (results.size() > SearchBackend::MaxResults)
        results.erase(results.begin() + SearchBackend::MaxResults, results.end());
    return results;
}

// The attribute a scripted entry names, or -1.
int searchAttributeOfName(const QString& name)
{
    using R = SearchBackend::Result;
    // The names are case-sensitive. For one not listed, resultsOf() goes on to read the key as a
    // field number.
    static const QHash<QString, int> attributes = {
        {QStringLiteral("uri"), R::Uri},
        {QStringLiteral("displayName"), R::DisplayName},
        {QStringLiteral("firstName"), R::FirstName},
        {QStringLiteral("lastName"), R::LastName},
        {QStringLiteral("jid"), R::Jid},
        {QStringLiteral("phone"), R::Phone},
        {QStringLiteral("chatId"), R::ChatId},
        {QStringLiteral("messageId"), R::MessageId},
        {QStringLiteral("sender"), R::Sender},
        {QStringLiteral("text"), R::Text},
        {QStringLiteral("hiraganaFirstName"), R::HiraganaFirstName},
        {QStringLiteral("hiraganaLastName"), R::HiraganaLastName},
        {QStringLiteral("pluvoGuid"), R::PluvoGuid},
        {QStringLiteral("pluvoEmail"), R::PluvoEmail},
        {QStringLiteral("varnholtUid"), R::VarnholtUid},
        {QStringLiteral("chatType"), R::ChatType},
        {QStringLiteral("participants"), R::Participants},
        {QStringLiteral("conversationContext"), R::ConversationContext},
        {QStringLiteral("contextContact"), R::ContextContact},
        {QStringLiteral("orderData"), R::OrderData},
        {QStringLiteral("messageContext"), R::MessageContext},
        {QStringLiteral("timeStamp"), R::TimeStamp},
        {QStringLiteral("title"), R::Title},
        {QStringLiteral("secondaryContent"), R::SecondaryContent},
        {QStringLiteral("fileName"), R::FileName},
        {QStringLiteral("fileSize"), R::FileSize},
        {QStringLiteral("fileState"), R::FileState},
        {QStringLiteral("filePreview"), R::FilePreview},
    };
    return attributes.value(name, -1);
}

// Entries map result field numbers or attribute names to values; other keys are dropped
// with a log line.
QList<SearchBackend::Result> resultsOf(int type, const QVariantList& entries)
{
    QList<SearchBackend::Result> results;
    for (const QVariant& entry : entries) {
        SearchBackend::Result result(kindOfType(type));
        const QVariantMap fields = entry.toMap();
        for (auto it = fields.cbegin(); it != fields.cend(); ++it) {
            const int attribute = searchAttributeOfName(it.key());
            if (attribute >= 0) {
                // A list becomes one text joined with "|", the form search() also uses for
                // participants: ["a", "b"] gives "a|b".
                const QString value = it.value().type() == QVariant::StringList || it.value().type() == QVariant::List
                                          ? it.value().toStringList().join(QLatin1Char('|'))
                                          : it.value().toString();
                result.setAttribute(SearchBackend::Result::Attribute(attribute), value);
                continue;
            }
            bool ok = false;
            const int field = it.key().toInt(&ok);
            // toInt() gives 0 for a key that is no number, and 0 is also a valid field, so ok has
            // to tell the two apart.
            if (!ok || field < 0 || field >= FieldKeyCount) {
                KWO_LOG(4) << "Zelq: setSearchResults: no result field " << it.key();
                continue;
            }
            result.setValue(FieldKey(field), it.value().toString());
        }
        results.append(result);
    }
    return capped(results);
}

} // namespace

SearchBackend::SearchBackend(QObject* parent) : Part(parent) {}

// Drops the prepared replies, failures and syncs. The new model is not kept, as search() asks
// account() for it each time.
void SearchBackend::reset(const AccountModel&) { d = Data(); }

// setSearchResults() relies on this to refuse types that cannot be searched. Type 6 counts only
// while there is a session server and it has the Outlook feature.
bool SearchBackend::isEnabled(int type) const
{
    switch (type) {
    case 1:
    case 2:
    case 7:
    case 9:
    case 10:
    case 11:
    case 12:
    case 13:
        return true;
    case 6:
        return sessionServer() && sessionServer()->has(Feature::Outlook);
    default:
        return false;
    }
}

// Using a prepared reply removes it, so two prepared for the same search answer two requests, in
// the order they were added. A failure goes before results, even if the results were prepared
// first.
SearchBackend::Answer SearchBackend::answer(int type, const QString& typed)
{
    // The client appends "*" as the wildcard for "starts with"; the rest is matched as it is.
    QString text = typed;
    // Only one "*" is taken off, so "ann*" becomes "ann".
    if (text.endsWith(QLatin1Char('*')))
        text.chop(1);
    Answer answer;
    for (int i = 0; i < d.failures.size(); ++i) {
        // A failure is matched by type alone; the text searched for plays no part.
        if (d.failures.at(i).type == type) {
            const Data::Failure failure = d.failures.takeAt(i);
            answer.failed = true;
            answer.errorCode = failure.code;
            answer.errorText = failure.text;
            return answer;
        }
    }
    for (int i = 0; i < d.results.size(); ++i) {
        const Data::Override& given = d.results.at(i);
        // Case is ignored, but the text is not yet trimmed here. The script has to give it without
        // the closing "*", which has already been removed from the typed text.
        if (given.type == type && given.text.compare(text, Qt::CaseInsensitive) == 0) {
            answer.partials = given.partials;
            answer.final = given.final;
            // Has to come after the copies, because given refers to the entry removed here.
            d.results.removeAt(i);
            return answer;
        }
    }
    answer.final = search(type, text.trimmed());
    // The single partial delivery is the first half, rounded down: 5 results give 2, and 1 result
    // gives an empty partial. The final list repeats those already delivered.
    answer.partials = {answer.final.mid(0, answer.final.size() / 2)};
    return answer;
}

// Type 9 looks through the chat messages, types 1, 2, 7 and 10 through the directory, and type 10
// through the contacts as well. Other types find nothing. At most MaxResults are returned.
QList<SearchBackend::Result> SearchBackend::search(int type, const QString& query) const
{
    QList<Result> results;
    const AccountModel* model = account();
    // Without this check an empty query would match everything, as each text starts with the empty
    // text.
    if (!model || query.isEmpty())
        return results;

    if (type == 9) {
        // The archive answers newest first, across all chats, as the history lists them.
        QList<QPair<QDateTime, Result>> hits;
        for (const ChatRecord& chat : model->chats()) {
            for (const ChatMessageRecord& message : chat.messages) {
                if (!textMatches(message.text, query))
                    continue;
                Result result(Result::MessageKind);
                result.setAttribute(Result::ChatId, chat.id);
                result.setAttribute(Result::MessageId, message.id);
                result.setAttribute(Result::Sender, message.from);
                result.setAttribute(Result::Text, message.text);
                result.setAttribute(Result::ChatType, QString::number(chat.type));
                result.setAttribute(Result::ConversationContext, chat.id);
                result.setAttribute(Result::Participants, chat.participants.join(QLatin1Char('|')));
                // Only a chat that has a room record gets a title.
                if (const RoomRecord* room = model->room(chat.id))
                    result.setAttribute(Result::Title, room->name);
                result.setAttribute(Result::MessageContext, message.id);
                result.setAttribute(Result::TimeStamp, message.time.toString(Qt::ISODate));
                result.setAttribute(Result::OrderData, message.time.toString(Qt::ISODate));
                hits.append({message.time, result});
            }
        }
        // All hits are collected and sorted before the cut, so the limit keeps the newest and not
        // the first found. The sort is stable, so messages of the same time stay in the order of
        // the chats.
        std::stable_sort(hits.begin(), hits.end(),
                         [](const auto& a, const auto& b) { return a.first > b.first; });
        for (const auto& hit : hits) {
            results.append(hit.second);
            if (results.size() == MaxResults)
                break;
        }
        return results;
    }

    const QString source = sourceOfType(type);
    if (source.isEmpty())
        return results; // cloud messages, files and spaces: nothing in the account's data
    // Entries without a source belong to the server directory.
    for (const QJsonValue& value : model->section(QStringLiteral("directory")).toArray()) {
        const QJsonObject entry = value.toObject();
        const QString entrySource = entry.value(QStringLiteral("source")).toString(QStringLiteral("server"));
        // An entry marked "ldap" therefore answers type 7 only, and one without a mark answers
        // types 1 and 2.
        if (entrySource != source)
            continue;
        const Person person = personOf(entry);
        if (!personMatches(person, query))
            continue;
        results.append(contactResult(person));
        // Tested after every single append, so the size cannot step over the limit and an equality
        // test is enough.
        if (results.size() == MaxResults)
            return results;
    }
    // Contacts come after the "cloud" entries, which thus take up the limit first. A person
    // present in both gives two results.
    if (type == 10) {
        for (const ContactRecord& contact : model->contacts()) {
            const Person person = personOf(contact);
            if (!personMatches(person, query))
                continue;
            results.append(contactResult(person));
            if (results.size() == MaxResults)
                return results;
        }
    }
    return results;
}

void SearchBackend::setSearchResults(int type, const QString& text, const QVariantList& partial,
                                     const QVariantList& final)
{
    if (!isEnabled(type)) {
        KWO_LOG(4) << "Zelq: setSearchResults: type " << type << " is not searchable";
        return;
    }
    // A list of lists is several partial deliveries, in order.
    QList<QList<Result>> partials;
    // A list of lists such as [[x], [x, y]] is two deliveries, a plain list of entries is one.
    // std::all_of is true for an empty list, so without the isEmpty() test an empty partial would
    // give no delivery at all instead of one empty delivery.
    const bool several = !partial.isEmpty() && std::all_of(partial.cbegin(), partial.cend(), [](const QVariant& v) {
        return v.type() == QVariant::List;
    });
    if (several) {
        for (const QVariant& delivery : partial)
            partials.append(resultsOf(type, delivery.toList()));
    } else {
        partials.append(resultsOf(type, partial));
    }
    d.results.append({type, text, partials, resultsOf(type, final)});
}

// Queues one failure for the next search of this type. The type is not checked, so a failure for
// one that is never searched stays until reset().
void SearchBackend::failSearch(int type, int code, const QString& text)
{
    d.failures.append({type, code, text});
}

} // namespace Simulation
} // namespace Zelq

namespace Zelq {
namespace Simulation {

// All three sync methods use the contact in lower case as the key, so its spelling there does not
// matter. A second call for the same contact replaces the first, whereas prepared search results
// queue up.
void SearchBackend::setSyncResult(const QString& contact, const QVariantMap& properties, bool multiple)
{
    d.syncs.insert(contact.toLower(), Data::Sync{properties, multiple});
}

void SearchBackend::failSync(const QString& contact)
{
    Data::Sync sync;
    sync.failed = true;
    // Shares the map with setSyncResult(), so the later of the two calls decides.
    d.syncs.insert(contact.toLower(), sync);
}

SearchBackend::Data::Sync SearchBackend::takeSync(const QString& contact)
{
    // Removes the entry, so it serves one sync only. A contact without an entry gets a
    // default-constructed Sync.
    return d.syncs.take(contact.toLower());
}

} // namespace Simulation
} // namespace Zelq
