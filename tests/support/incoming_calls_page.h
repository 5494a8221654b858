/*
 * Builds a settings page against a simulated service and hands tests its items. The constructor
 * works in a fixed order: open the session, replace the simulated services and blocks, wait for
 * the call services, build the pages, wait for both block controllers, then drop the requests made
 * so far. The lookups walk the model's pages afresh on each call, so they keep no item pointers
 * between calls. The simulated session is shared with later tests, so the destructor resets the
 * blocks a test replaced.
 */
#pragma once

// The Incoming Calls page of a session opened on the running application, built for the
// configuration, services and simultaneous-ring and Anywhere blocks a test gives, with the
// call services known. Create it before a ManualTime: it waits for the services on the clock.

#include "app_call_session.h"
#include "message_boxes.h"
#include "sim_part.h"

#include "Utils/Settings/settings_config.h"
#include "Utils/Settings/settings_item.h"
#include "Utils/Settings/settings_model.h"
#include "Utils/Settings/settings_page.h"
#include "Utils/Settings/settings_section.h"
#include "zulk_application.h"

#include <Zelq/Configuration/ConfigKey.h>
#include <Zelq/Controllers/SimultaneousRingController.h>
#include <Zelq/Controllers/VarnholtAnywhereController.h>
#include <Zelq/Services/CallSettingsHandler.h>
#include <Zelq/Sessions/SessionManagerBase.h>

#include <QCoreApplication>
#include <QMap>
#include <QPointer>
#include <QTest>
#include <QVariant>

namespace TestSupport {

class IncomingCallsPage
{
public:
    using ConfigValues = QMap<int, QVariant>;
    using ServiceValues = QMap<int, QVariantMap>;

    // blocks: "simultaneousRing" and "anywhere" as the session part's setSimultaneousRing /
    // setAnywhere take them; an absent block keeps the seed's.
    IncomingCallsPage(ZULKApplication* app, const ConfigValues& config, const ServiceValues& services,
                      const QVariantMap& blocks = {})
        : m_Session(app, withCallSettings(config)), m_Model(app->getSettingsModel())
    {
        // Without a session nothing is built and m_Blocks stays empty, so the destructor resets no
        // block; tests can check session() for null.
        if (!m_Session.session())
            return;
        // Clears types 1 to 12 first, so that of these only the ones in services are assigned:
        // with the single key 3, the other eleven stay off.
        for (int type = 1; type <= 12; ++type)
            TestSupport::simSession().unassignService(type);
        for (auto it = services.cbegin(); it != services.cend(); ++it)
            TestSupport::simSession().assignService(it.key(), it.value());
        // The key's presence decides, not its content: an empty map under the key is still passed
        // on.
        if (blocks.contains(QStringLiteral("simultaneousRing")))
            TestSupport::simSession().setSimultaneousRing(blocks.value(QStringLiteral("simultaneousRing")).toMap());
        if (blocks.contains(QStringLiteral("anywhere")))
            TestSupport::simSession().setAnywhere(blocks.value(QStringLiteral("anywhere")).toMap());
        m_Blocks = blocks;
        Zelq::Services::CallSettingsHandler* handler = m_Session.session()->getCallSettingsHandler();
        // A session without a handler ends the wait at once. After 10 seconds it only warns and
        // goes on, so the test's own checks still run.
        if (!QTest::qWaitFor([handler] { return !handler || handler->isReady(); }, 10000))
            qWarning("the call services did not become known");
        m_Model->initializePages(Utils::Settings::SettingsConfig(m_Session.session()));
        // The blocks read their locations' details as they are built.
        Zelq::Controllers::SimultaneousRingController* ring = m_Session.session()->simultaneousRingController();
        Zelq::Controllers::VarnholtAnywhereController* anywhere = m_Session.session()->anywhereController();
        // Both controllers must be done, but a missing one counts as done: with no ring
        // controller, the anywhere one alone decides.
        if (!QTest::qWaitFor([ring, anywhere] { return (!ring || ring->getDone()) && (!anywhere || anywhere->getDone()); },
                             10000))
            qWarning("the blocks' first requests were not answered");
        // Requests sent while opening and building are dropped, so a test sees those its own
        // actions cause.
        simService()->clearRequests();
    }
    ~IncomingCallsPage()
    {
        // This body runs before the members are destroyed, so the page is left while m_Session is
        // still there.
        if (m_Model)
            m_Model->activatePage(Utils::Settings::SettingsPageType::Invalid);
        deleteMessageBoxes();
        // Later sessions start with the seed's blocks again.
        if (m_Blocks.contains(QStringLiteral("simultaneousRing")))
            TestSupport::simSession().setSimultaneousRing({});
        // An empty map brings the seed's block back; blocks the test did not give were never
        // changed.
        if (m_Blocks.contains(QStringLiteral("anywhere")))
            TestSupport::simSession().setAnywhere({});
    }
    // A copy's destructor would reset the shared blocks while the first object still relies on
    // them.
    IncomingCallsPage(const IncomingCallsPage&) = delete;
    IncomingCallsPage& operator=(const IncomingCallsPage&) = delete;

    Zelq::Sessions::SessionManagerBase* session() const { return m_Session.session(); }
    Utils::Settings::SettingsModel* model() const { return m_Model; }

    Utils::Settings::SettingsSection* section() const
    {
        using namespace Utils::Settings;
        for (SettingsPage* page : m_Model->getPages())
            if (page->getType() == SettingsPageType::IncomingCalls)
                for (SettingsSection* s : page->getSections())
                    if (s->getType() == SettingsSectionType::IncomingCalls)
                        return s;
        return nullptr;
    }
    QList<Utils::Settings::SettingsItem*> rows() const
    {
        // A missing section gives an empty list, so item() then finds nothing and returns null.
        return section() ? section()->getItems() : QList<Utils::Settings::SettingsItem*>();
    }
    // The first item with that text id, at any depth.
    Utils::Settings::SettingsItem* item(Utils::Settings::SettingsItemTextId::Value textId) const
    {
        // Searches depth first: everything below the first row is tried before the second row.
        for (Utils::Settings::SettingsItem* row : rows())
            if (Utils::Settings::SettingsItem* found = find(row, textId))
                return found;
        return nullptr;
    }
    // A block's drop-down row, the column that holds it, and the column of the block's own rows
    // under the drop-down, those rows taken as their item class.
    Utils::Settings::SettingsItem* blockColumn(Utils::Settings::SettingsItemTextId::Value dropDownId) const
    {
        Utils::Settings::SettingsItem* dropDown = item(dropDownId);
        // Null when the drop-down is missing or its parent is not a settings item.
        return dropDown ? qobject_cast<Utils::Settings::SettingsItem*>(dropDown->parent()) : nullptr;
    }
    Utils::Settings::SettingsItem* innerColumn(Utils::Settings::SettingsItemTextId::Value dropDownId) const
    {
        // Only direct children count, and the first column among them wins.
        if (Utils::Settings::SettingsItem* dropDown = item(dropDownId))
            for (Utils::Settings::SettingsItem* child : dropDown->getChildItems())
                if (child->getType() == Utils::Settings::SettingsItemType::Column)
                    return child;
        return nullptr;
    }
    template <class Row>
    QList<Row*> blockRows(Utils::Settings::SettingsItemTextId::Value dropDownId) const
    {
        QList<Row*> found;
        // A child of another class stays in the list as null, so count and positions match the
        // column: three children with a foreign second one give three entries, index 1 null.
        if (Utils::Settings::SettingsItem* column = innerColumn(dropDownId))
            for (Utils::Settings::SettingsItem* child : column->getChildItems())
                found << qobject_cast<Row*>(child);
        return found;
    }
    void show(bool shown)
    {
        using Utils::Settings::SettingsPageType;
        // Hiding means switching to the General page, not leaving the model without an active
        // page.
        m_Model->activatePage(shown ? SettingsPageType::IncomingCalls : SettingsPageType::General);
    }

private:
    static Utils::Settings::SettingsItem* find(Utils::Settings::SettingsItem* item,
                                               Utils::Settings::SettingsItemTextId::Value textId)
    {
        if (item->getTextId() == textId)
            return item;
        for (Utils::Settings::SettingsItem* child : item->getChildItems())
            if (Utils::Settings::SettingsItem* found = find(child, textId))
                return found;
        return nullptr;
    }
    static ConfigValues withCallSettings(ConfigValues config)
    {
        using namespace Zelq::Configuration;
        // Overrides even a false given by the test, while the keys below get false only where the
        // test gave no value.
        config.insert(KCallSettings, true);
        for (int key : {KCallService3, KCallService5, KCallService6, KWebPopUrl, KWebPopUrlEditable})
            if (!config.contains(key))
                config.insert(key, false);
        return config;
    }

    // Declared first, so the session is opened before the model is fetched and is destroyed last.
    AppCallSession m_Session;
    QPointer<Utils::Settings::SettingsModel> m_Model;
    QVariantMap m_Blocks;
};

} // namespace TestSupport
