#pragma once

// A search manager over a session of the test's own configuration, with the history
// timeline the main window would give it, and the guards its tests need: the debounce
// interval and the recent-searches user setting are put back at the end.

#include "configured_session.h"
#include "user_setting_guard.h"

#include "Utils/Search/search_manager.h"
#include "Utils/Search/search_page.h"

#include <Zelq/Models/Timeline.h>
#include <Zelq/Sessions/SessionManagerBase.h>
#include <Zelq/Utils/UserSettingChangeHelper.h>

#include <memory>

namespace TestSupport {

// Puts the debounce interval back, also when a check fails half-way.
class DebounceGuard
{
public:
    explicit DebounceGuard(int ms) { Utils::Search::SearchManager::setDebounceInterval(ms); }
    ~DebounceGuard() { Utils::Search::SearchManager::setDebounceInterval(m_Saved); }
    DebounceGuard(const DebounceGuard&) = delete;
    DebounceGuard& operator=(const DebounceGuard&) = delete;

private:
    int m_Saved = Utils::Search::SearchManager::debounceInterval();
};

// The session's reporter of user-setting changes, as the application makes it at sign-in;
// gone again at the end.
class UserSettingChangeHelperScope
{
public:
    explicit UserSettingChangeHelperScope(Zelq::Sessions::SessionManagerBase* session)
    {
        Zelq::Utils::UserSettingChangeHelper::Create(session->userLocalData());
    }
    ~UserSettingChangeHelperScope() { Zelq::Utils::UserSettingChangeHelper::Destroy(); }
    UserSettingChangeHelperScope(const UserSettingChangeHelperScope&) = delete;
    UserSettingChangeHelperScope& operator=(const UserSettingChangeHelperScope&) = delete;
};

class SearchManagerFixture
{
public:
    static constexpr int kRecentSearchesSetting = 84;
    static constexpr int kSearchSources = 227;
    static constexpr int kEnterpriseDirectory = 188;
    static constexpr int kAudioCalls = 125;

    // vvmType 0: the timeline offers no voicemail; withTimeline false: none, as every
    // manager but the main window's is made.
    SearchManagerFixture(int context, const QMap<int, QVariant>& configuration, int debounceMs = 0,
                         bool withTimeline = true, int vvmType = 1,
                         Zelq::Models::ContactSelectionModel* contactSelectionModel = nullptr,
                         const QString& variant = QStringLiteral("desktop"))
        : m_Context(context), m_ContactSelectionModel(contactSelectionModel), m_Debounce(debounceMs),
          m_Session(configuration, {}, variant),
          m_RecentSearches(m_Session.session(), kRecentSearchesSetting)
    {
        Zelq::Sessions::SessionManagerBase* s = m_Session.session();
        m_RecentSearches.clear();
        if (withTimeline)
            m_Timeline = std::make_unique<Zelq::Models::Timeline>(s, s->contactsManager(), vvmType);
        remakeManager();
    }
    SearchManagerFixture(const SearchManagerFixture&) = delete;
    SearchManagerFixture& operator=(const SearchManagerFixture&) = delete;

    Utils::Search::SearchManager* manager() const { return m_Manager.get(); }
    Zelq::Sessions::SessionManagerBase* session() const { return m_Session.session(); }
    Zelq::Models::Timeline* timeline() const { return m_Timeline.get(); }
    UserSettingGuard& recentSearchesSetting() { return m_RecentSearches; }
    // Destroys the manager, as the window's end does.
    void destroyManager() { m_Manager.reset(); }
    // A new manager in place of the old one, as the next sign-in makes it.
    void remakeManager()
    {
        m_Manager.reset();
        Zelq::Sessions::SessionManagerBase* s = m_Session.session();
        m_Manager = std::make_unique<Utils::Search::SearchManager>(s, s->searchController(), m_Timeline.get(),
                                                                   m_Context, m_ContactSelectionModel);
    }

private:
    int m_Context;
    Zelq::Models::ContactSelectionModel* m_ContactSelectionModel;
    DebounceGuard m_Debounce;
    ConfiguredSession m_Session;
    // Restored after the manager, which writes it when it goes (members go in reverse).
    UserSettingGuard m_RecentSearches;
    std::unique_ptr<Zelq::Models::Timeline> m_Timeline;
    std::unique_ptr<Utils::Search::SearchManager> m_Manager;
};

} // namespace TestSupport
