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

    void setSearchResults(int type, const QString& text, const QVariantList& partial,
                          const QVariantList& final);
    void failSearch(int type, int code, const QString& text);
    // The next synchronisation of the contact with that JID answers so.
    void setSyncResult(const QString& contact, const QVariantMap& properties, bool multiple);
    // Uses up the contact's answer; an unknown contact has no match.
    Data::Sync takeSync(const QString& contact);
    // The next synchronisation of the contact reports syncError.
    void failSync(const QString& contact);

private:
    QList<Result> search(int type, const QString& text) const;

    Data d;
};

} // namespace Simulation
} // namespace Zelq
