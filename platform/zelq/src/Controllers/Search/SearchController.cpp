/*
 * Answers searches and contact lookups from the simulated backend. Both hand back a result object
 * at once and have the answer delivered to it later. search fixes the answer during the call and
 * tracks its result in m_Results, the list cancel goes through to recognise a pointer;
 * requestContactSync leaves it to the ContactSyncResult to fetch its answer after the delay.
 */
#include <Zelq/Controllers/Search/SearchController.h>
#include <Zelq/Controllers/Search/SearchData.h>
#include <Zelq/Controllers/Search/SearchResult2.h>
#include <Zelq/Simulation/Timing.h>

#include "Simulation/Parts.h"
#include "Simulation/SearchBackend.h"

#include <algorithm>

namespace Zelq {
namespace Controllers {
namespace Search {

using Simulation::SearchBackend;

SearchController::SearchController(QObject* parent) : QObject(parent) {}

SearchController::~SearchController() = default;

// Without a simulated service no type is enabled, as a library without a server.
bool SearchController::isEnabled(int type) const
{
    SearchBackend* backend = Simulation::searchBackend();
    return backend && backend->isEnabled(type);
}
bool SearchController::isAvailable(int type) const { return isEnabled(type); }
bool SearchController::isVisible(int type) const { return isEnabled(type); }
bool SearchController::isSearchable(int type) const { return isEnabled(type); }

SearchResult2* SearchController::search(int type, const SearchData& data)
{
    // The typed text stays out of the log; its length is enough to follow a search.
    Simulation::recordRequest(QStringLiteral("search.search"),
                              {{QStringLiteral("type"), type}, {QStringLiteral("textLength"), data.text().size()}});
    // A QPointer turns null when its object is destroyed. Dropping those entries here keeps the
    // list from growing with every search ever made.
    m_Results.removeAll(QPointer<SearchResult2>());
    auto* result = new SearchResult2(type, this);
    m_Results.append(result);

    const Simulation::Timing& timing = Simulation::timing();
    const int partialDelay = timing.searchPartial;
    // The final answer must not fall due before the partial ones. With a partial delay of 300 and
    // a final delay of 100, both are due at 300.
    const int finalDelay = std::max(timing.searchPartial, timing.searchFinal);
    SearchBackend* backend = Simulation::searchBackend();
    if (!backend || !backend->isEnabled(type)) {
        // The refusal is scheduled even with no delay, because the caller has not received the
        // result yet and cannot have connected to its signals.
        Simulation::later(0, result, [result] {
            result->deliverError(SearchResult2::NotEnabledError, QStringLiteral("Search type not enabled"));
        });
        return result;
    }
    // The backend is asked now, so what is delivered stays the same even if the backend changes
    // before the delays run out.
    const SearchBackend::Answer answer = backend->answer(type, data.text());
    if (answer.failed) {
        const int code = answer.errorCode;
        const QString text = answer.errorText;
        Simulation::later(partialDelay, result, [result, code, text] { result->deliverError(code, text); });
        return result;
    }
    const QList<QList<SearchResultBase>> partials = answer.partials;
    const QList<SearchResultBase> all = answer.final;
    // All partial lists go out together after one delay, in their stored order. If there are none,
    // no partial result is signalled.
    Simulation::later(partialDelay, result, [result, partials] {
        for (const QList<SearchResultBase>& partial : partials)
            result->deliverPartial(partial);
    });
    Simulation::later(finalDelay, result, [result, all] { result->deliverDone(all); });
    return result;
}

void SearchController::cancel(SearchResult2* result)
{
    // Compared by address only: the caller may hand back a result that is already gone.
    for (const QPointer<SearchResult2>& known : m_Results) {
        // Cleared entries are skipped, so a null argument matches nothing. A result that this
        // controller does not track is left alone.
        if (known && known.data() == result) {
            // deleteLater keeps the object alive until the event loop gets to it. The flag
            // silences a delivery that falls due before then.
            result->m_Cancelled = true;
            result->deleteLater();
            return;
        }
    }
}

} // namespace Search
} // namespace Controllers
} // namespace Zelq

#include <Zelq/Contacts/IContact.h>
#include <Zelq/Controllers/Search/ContactSyncResult.h>
#include <Zelq/Simulation/Timing.h>

#include "Simulation/SearchBackend.h"

namespace Zelq {
namespace Controllers {
namespace Search {

// The unnamed arguments are ignored, and fromNumbers affects just the logged request. The result
// starts as a child of this controller, but a caller may give it another parent, as
// DirectorySynchronizer does.
ContactSyncResult* SearchController::requestContactSync(bool, Contacts::IContact* contact, bool,
                                                        const QList<Contacts::Properties::Key>& keys,
                                                        int, int, int fromNumbers)
{
    if (!contact)
        return nullptr;
    QVariantList keyNumbers;
    for (Contacts::Properties::Key key : keys)
        keyNumbers << int(key);
    Simulation::recordRequest(QStringLiteral("search.requestContactSync"),
                              {{QStringLiteral("jid"), contact->getJid()},
                               {QStringLiteral("keys"), keyNumbers},
                               {QStringLiteral("fromNumbers"), fromNumbers != 0}});
    auto* result = new ContactSyncResult(contact, this);
    // A call-only contact has no JID: the directory knows it by its number.
    QString jid = contact->getJid();
    // The key is the JID, else the number, else the extension. A contact with neither JID nor
    // number but extension "204" is looked up as "204"; with none of the three the lookup still
    // runs, with an empty key.
    if (jid.isEmpty())
        jid = contact->getNumber().isEmpty() ? contact->getProperty(Contacts::Properties::Extension).toString()
                                             : contact->getNumber();
    result->answerLater(jid);
    return result;
}

} // namespace Search
} // namespace Controllers
} // namespace Zelq
