#pragma once

#include "Simulation/Part.h"

#include <Zelq/Controllers/Search/SearchResultBase.h>

#include <QList>
#include <QMap>
#include <QVariantMap>
#include <QString>
#include <QVariantList>

namespace Zelq {
namespace Simulation {

// The search server: answers a query of one type from the account's directory, contacts
// and chats, unless a control operation has set the next answer or failure.
class SearchBackend : public Part
{
    Q_OBJECT
public:
    using Result = Controllers::Search::SearchResultBase;

    // Answers hold at most this many results.
    static constexpr int MaxResults = 200;

    struct Answer
    {
        bool failed = false;
        int errorCode = 0;
        QString errorText;
        // Delivered in this order before the final list.
        QList<QList<Result>> partials;
        QList<Result> final;
    };

    struct Data
    {
        struct Override
        {
            int type = 0;
            QString text;
            QList<QList<Result>> partials;
            QList<Result> final;
        };
        struct Failure
        {
            int type = 0;
            int code = 0;
            QString text;
        };
        QList<Override> results; // oldest first
        QList<Failure> failures; // oldest first
        struct Sync
        {
            QVariantMap properties; // property number -> value
            bool multiple = false;
            bool failed = false;
        };
        QMap<QString, Sync> syncs; // contact JID (lower case) -> next answer
    };

    explicit SearchBackend(QObject* parent = nullptr);
    void reset(const AccountModel& account) override;
    const Data& data() const { return d; }

    // Outlook (6) and unknown types are not enabled.
    bool isEnabled(int type) const;
    // The answer to a query now; uses up a matching override or failure.
    Answer answer(int type, const QString& text);

    // Uses up the contact's answer; an unknown contact has no match.
    Data::Sync takeSync(const QString& contact);

public slots:
    // The control operations of the directory (scripts: "search.<op>").
    // Types as SearchController's. The next search of the type with that text (compared
    // without case, a trailing "*" ignored) answers with these; entries map result field
    // numbers (FieldKey) to values, and the names of the hit's attributes ("displayName",
    // "firstName", "lastName", "jid", "uri", "phone", "pluvoGuid", "pluvoEmail", "chatType",
    // "participants" as a list, "conversationContext", "contextContact", "orderData",
    // "messageContext", ...) to theirs. A file hit carries a transfer: "fileName", "fileSize",
    // "fileState" (complete when left out) and "filePreview", the still picture's URL. A
    // partial list made of lists is several partial deliveries, in order.
    void setSearchResults(int type, const QString& text, const QVariantList& partial,
                          const QVariantList& final);
    // The next search of the type reports searchError(code, text).
    void failSearch(int type, int code, const QString& text);
    // The next synchronisation of the contact (by JID) finds these properties (numbers as
    // keys), or several matches.
    void setSyncResult(const QString& contact, const QVariantMap& properties, bool multiple);
    // The next synchronisation of the contact (by JID, else by number) reports syncError.
    void failSync(const QString& contact);

private:
    QList<Result> search(int type, const QString& text) const;

    Data d;
};

} // namespace Simulation
} // namespace Zelq
