/*
 * Opens a session, swaps its call services for the given ones and has the application's settings
 * model build its pages from the result. The lookups walk that model from page to section to row
 * on each call and keep nothing, so they show its present state. Check session() first: when it is
 * null no pages were built here. At the end the page is deactivated and leftover message boxes are
 * deleted.
 */
#pragma once

// The Outgoing Calls page of the application's preferences, built for a session opened with
// the test's configuration and exactly the call services given. Configuration values 240,
// 125, 418 and 513 are false unless the test gives them.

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

#include <QCoreApplication>
#include <QMap>
#include <QPointer>
#include <QVariant>

namespace TestSupport {

class OutgoingCallsPage
{
public:
    OutgoingCallsPage(ZULKApplication* app, const QMap<int, QVariant>& config, const QMap<int, QVariantMap>& services)
        : m_Session(app, withDefaults(config)), m_Model(app->getSettingsModel())
    {
        // With no session there is nothing to configure, and build() is not reached.
        if (!m_Session.session())
            return;
        // Types 1 to 12 are emptied first, so that a service the session already had does not stay
        // beside the given ones: given only type 3, the other eleven end up unassigned.
        for (int type = 1; type <= 12; ++type)
            TestSupport::simSession().unassignService(type);
        for (auto it = services.cbegin(); it != services.cend(); ++it)
            TestSupport::simSession().assignService(it.key(), it.value());
        // Comes after the assignments, so that the pages are built with the services in place.
        build();
    }
    ~OutgoingCallsPage()
    {
        // The model may be gone before this object, which leaves the QPointer null. m_Session is
        // still alive here, as members are destroyed after this body.
        if (m_Model)
            m_Model->activatePage(Utils::Settings::SettingsPageType::Invalid);
        deleteMessageBoxes();
    }

    // Can be called again to rebuild the pages; fetch pages, sections and rows anew afterwards.
    void build()
    {
        m_Model->initializePages(Utils::Settings::SettingsConfig(m_Session.session()));
        // Objects handed to deleteLater() are destroyed now instead of at a later turn of the
        // event loop.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        // Drops the requests recorded so far, so that a test sees only those made after the build.
        simService()->clearRequests();
    }
    Zelq::Sessions::SessionManagerBase* session() const { return m_Session.session(); }
    Utils::Settings::SettingsModel* model() const { return m_Model; }

    Utils::Settings::SettingsPage* page() const
    {
        for (Utils::Settings::SettingsPage* page : m_Model->getPages())
            if (page->getType() == Utils::Settings::SettingsPageType::OutgoingCalls)
                return page;
        return nullptr;
    }
    QList<int> sectionTypes() const
    {
        QList<int> types;
        if (Utils::Settings::SettingsPage* p = page())
            for (Utils::Settings::SettingsSection* s : p->getSections())
                types << s->getType();
        return types;
    }
    Utils::Settings::SettingsSection* section(Utils::Settings::SettingsSectionType::Value type) const
    {
        if (Utils::Settings::SettingsPage* p = page())
            for (Utils::Settings::SettingsSection* s : p->getSections())
                if (s->getType() == type)
                    return s;
        return nullptr;
    }
    // Top-level rows only, without their children; a missing section and an empty one both give an
    // empty list.
    QStringList descriptions(Utils::Settings::SettingsSectionType::Value type) const
    {
        QStringList texts;
        if (Utils::Settings::SettingsSection* s = section(type))
            for (Utils::Settings::SettingsItem* row : s->getItems())
                texts << row->getDescription();
        return texts;
    }
    // A row or a row's child, anywhere on the page.
    Utils::Settings::SettingsItem* item(Utils::Settings::SettingsItemTextId::Value textId) const
    {
        // Depth first: a row is tested before its children, and the first match in page order is
        // returned.
        if (Utils::Settings::SettingsPage* p = page())
            for (Utils::Settings::SettingsSection* s : p->getSections())
                for (Utils::Settings::SettingsItem* row : s->getItems())
                    if (Utils::Settings::SettingsItem* found = find(row, textId))
                        return found;
        return nullptr;
    }
    void show(bool shown)
    {
        // Hiding the page means switching to the General page.
        m_Model->activatePage(shown ? Utils::Settings::SettingsPageType::OutgoingCalls : Utils::Settings::SettingsPageType::General);
    }

private:
    static Utils::Settings::SettingsItem* find(Utils::Settings::SettingsItem* row, Utils::Settings::SettingsItemTextId::Value textId)
    {
        if (row->getTextId() == textId)
            return row;
        for (Utils::Settings::SettingsItem* child : row->getChildItems())
            if (Utils::Settings::SettingsItem* found = find(child, textId))
                return found;
        return nullptr;
    }
    // Works on a copy and fills in only absent keys: a map holding just KCallSettings as true
    // keeps it and gains the other three as false.
    static QMap<int, QVariant> withDefaults(QMap<int, QVariant> config)
    {
        for (int key : {Zelq::Configuration::KCallSettings, Zelq::Configuration::KAudioCallsEnabled,
                        Zelq::Configuration::KOtherDeviceCalls, Zelq::Configuration::KE911Service})
            if (!config.contains(key))
                config.insert(key, false);
        return config;
    }

    // Declared before m_Model, so the session is opened first and closed last.
    AppCallSession m_Session;
    QPointer<Utils::Settings::SettingsModel> m_Model;
};

} // namespace TestSupport
