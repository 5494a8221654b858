/*
 * Turns one preferences page type into a title, an icon path, a help context and a list of
 * sections that fits the configuration. The constructor creates the content provider for the type;
 * configure then asks sectionTypes which sections the type may show, lets the provider fill each
 * one and keeps those that got rows. In session mode the values of some sections are also
 * collected in m_SettingsMap, and later changes of those rows go on to the API controller. A
 * section that loses its last row afterwards is taken out by sectionItemsChanged. The getters, the
 * activation and the QML property read the same m_Sections.
 */
#include "Utils/Settings/settings_page.h"

#include "Providers/branded_image_provider.h"
#include "Utils/Settings/page_content_provider.h"
#include "Utils/Settings/page_content_provider_factory.h"
#include "Utils/Settings/settings_config.h"
#include "Utils/Settings/settings_item.h"
#include "Utils/Settings/settings_section.h"
#include "Utils/connect_check.h"
#include "Utils/language_change_helper.h"
#include "Utils/string_helper.h"

#include <Zelq/ApiProvider/Controller.h>
#include <Zelq/Configuration/Config.h>
#include <Zelq/Configuration/ConfigKey.h>
#include <Zelq/Setting/Settings.h>
#include <Zelq/Utils/SystemInfo.h>

#include <QEvent>
#include <QGuiApplication>
#include <QMetaEnum>

namespace Utils {
namespace Settings {

SettingsPage::SettingsPage(SettingsPageType::Value type,
                           Zelq::ApiProvider::Controller* apiController, QObject* parent)
    : QObject(parent)
    , m_TraceScope("SettingsPage", sizeof(SettingsPage), __FILE__, __LINE__, "AppLogger")
    , m_Type(type)
    , m_ApiController(apiController)
{
    // valueToKey returns null for a number that is not in the enum, but Invalid is a declared key
    // and has to be ruled out separately. In both cases m_ContentProvider stays null: configure
    // then fills no section and pageChanged stops at its guard.
    if (QMetaEnum::fromType<SettingsPageType::Value>().valueToKey(m_Type) && m_Type != SettingsPageType::Invalid)
        m_ContentProvider = createPageContentProvider(m_Type, this, apiController);
    else
        KWO_LOG(4) << "false failed. Returning from failed assertion";
    // Qt sends LanguageChange to the application, widgets and windows, not to plain objects like
    // this one, so event() depends on this subscription to announce the new title.
    LanguageChangeHelper::Subscribe(this);
}

SettingsPage::~SettingsPage()
{
    // Sections go before the provider that filled them. They are also children of the page;
    // deleting a child detaches it from its parent, so ~QObject does not delete it a second time.
    qDeleteAll(m_Sections);
    m_Sections.clear();
    delete m_ContentProvider;
}

SettingsPageType::Value SettingsPage::getType() const { return m_Type; }

// Looks the text up at each call and stores nothing, so the next read after a language switch
// gives the new text. Invalid, or a number outside the enum, gives a null string without a log
// entry.
QString SettingsPage::titleFor(SettingsPageType::Value type)
{
    switch (type) {
    case SettingsPageType::General: return tr("General");
    case SettingsPageType::Media: return tr("Audio/Video");
    case SettingsPageType::IncomingCalls: return tr("Incoming Calls");
    case SettingsPageType::OutgoingCalls: return tr("Outgoing Calls");
    case SettingsPageType::Voicemail: return tr("Voicemail");
    case SettingsPageType::Services: return StringHelper::servicesText();
    case SettingsPageType::Extensions: return tr("Integrations");
    case SettingsPageType::Advanced: return tr("Advanced");
    case SettingsPageType::Invalid: break;
    }
    return QString();
}

QString SettingsPage::getTitle() const { return titleFor(m_Type); }

QString SettingsPage::getIconBase() const
{
    // An empty suffix doubles as the sign that no case matched, so a new page type needs its case
    // here or its icon path comes back empty. Media, for example, gives the provider's prefix
    // followed by windows/Settings/settings_media.
    QString suffix;
    switch (m_Type) {
    case SettingsPageType::General: suffix = QStringLiteral("settings_general"); break;
    case SettingsPageType::Media: suffix = QStringLiteral("settings_media"); break;
    case SettingsPageType::IncomingCalls: suffix = QStringLiteral("settings_incomingcalls"); break;
    case SettingsPageType::OutgoingCalls: suffix = QStringLiteral("settings_outgoingcalls"); break;
    case SettingsPageType::Voicemail: suffix = QStringLiteral("settings_voicemail"); break;
    case SettingsPageType::Services: suffix = QStringLiteral("settings_services"); break;
    case SettingsPageType::Extensions: suffix = QStringLiteral("settings_extensions"); break;
    case SettingsPageType::Advanced: suffix = QStringLiteral("settings_advanced"); break;
    case SettingsPageType::Invalid: break;
    }
    if (suffix.isEmpty()) {
        KWO_LOG(4) << "false failed. Returning from failed assertion";
        return QString();
    }
    return Providers::BrandedImageProvider::instance()->pathPrefix()
        + QStringLiteral("windows/Settings/") + suffix;
}

QString SettingsPage::getHelpContext() const
{
    // The focused row decides first. With focus in a row whose text id is HideNumber, the
    // OutgoingCalls page answers hideNumber; with focus in a row that has no help of its own, or
    // in no row, the switch below answers outgoingcalls.
    const int textId = findFocusItemSettingsTextId(QGuiApplication::focusObject());
    if (textId != SettingsItemTextId::Invalid) {
        // The cast can't produce an undeclared value: the search returns a number only after
        // finding it in the enum.
        const QString itemContext = getHelpContextForItem(SettingsItemTextId::Value(textId));
        if (!itemContext.isEmpty())
            return itemContext;
    }
    switch (m_Type) {
    case SettingsPageType::General: return QStringLiteral("general");
    case SettingsPageType::Media: return QStringLiteral("media");
    case SettingsPageType::IncomingCalls: return QStringLiteral("incomingcalls");
    case SettingsPageType::OutgoingCalls: return QStringLiteral("outgoingcalls");
    case SettingsPageType::Voicemail: return QStringLiteral("voicemail");
    case SettingsPageType::Services: return QStringLiteral("services");
    case SettingsPageType::Extensions: return QStringLiteral("extensions");
    case SettingsPageType::Advanced: return QStringLiteral("advanced");
    case SettingsPageType::Invalid: break;
    }
    KWO_LOG(4) << "false failed. Returning from failed assertion";
    return QString();
}

QList<SettingsSection*> SettingsPage::getSections() const { return m_Sections; }

PageContentProvider* SettingsPage::getContentProvider() const { return m_ContentProvider; }

Zelq::Utils::SettingsMap SettingsPage::getSettingsMap() const { return m_SettingsMap; }

// configure adds to the map without emptying it, so values from an earlier run stay until this is
// called.
void SettingsPage::clearSettingsMap() { m_SettingsMap.clear(); }

// The order of the appends becomes the order of the sections on the page, as configure walks the
// list from front to back.
QList<SettingsSectionType::Value> SettingsPage::sectionTypes(const SettingsConfig& config) const
{
    using namespace Zelq::Configuration;
    using Type = SettingsSectionType;
    const Config* values = config.getConfig();
    const int mode = config.mode();
    const auto on = [values](Key key) { return configFlag(values, key); };
    QList<Type::Value> types;
    switch (m_Type) {
    case SettingsPageType::General:
        // With updates not allowed, sign-in mode ends up with Language and Appearance. Session
        // mode, with the variant check false, gives Language, Login, Notifications, Appearance and
        // Accessibility.
        types << Type::Language;
        if (mode != SettingsConfig::SignInMode)
            types << Type::Login;
        if (mode == SettingsConfig::SessionMode) {
            types << Type::Notifications;
            if (Zelq::Setting::Settings::isPluvoVariant())
                types << Type::SpaceNotifications;
        }
        types << Type::Appearance;
        if (mode == SettingsConfig::SessionMode)
            types << Type::Accessibility;
        // Administrator rights matter only when KUpdatesNeedAdmin is set; with that flag off,
        // isUserAdmin is not even called.
        if (on(KUpdatesAllowed) && !on(KUpdatesManagedElsewhere)
            && (!on(KUpdatesNeedAdmin) || Zelq::Utils::SystemInfo::isUserAdmin()))
            types << Type::SoftwareUpdate;
        break;
    case SettingsPageType::Media:
        // During sign-in the page gets no section at all, and the model does not keep a page
        // without sections.
        if (mode == SettingsConfig::SignInMode)
            break;
        types << Type::Audio;
        if (on(KDefaultCallTypeChoice))
            types << Type::Video;
        if (on(KAudioCallsEnabled) && on(KTestCall))
            types << Type::TestCall;
        break;
    case SettingsPageType::IncomingCalls:
        if (on(KCallSettings))
            types << Type::IncomingCalls;
        break;
    case SettingsPageType::OutgoingCalls:
        // RegisterCall and EmergencyService depend on no flag, so without this check they would be
        // offered even when there is no Config.
        if (!values)
            break;
        if (on(KCallSettings) || on(KAudioCallsEnabled) || on(KOtherDeviceCalls))
            types << Type::SupplementaryServicesAndHighlightCall;
        types << Type::RegisterCall << Type::EmergencyService;
        break;
    case SettingsPageType::Voicemail:
        if (on(KVoicemailOffered))
            types << Type::Voicemail;
        break;
    case SettingsPageType::Services:
        if (!values)
            break;
        if (on(KWebPortalLogin))
            types << Type::Vesto;
        if (on(KTeamTelephony))
            types << Type::TeamTelephony;
        if (on(KPresenceRules))
            types << Type::PresenceRules;
        if (on(KQueues))
            types << Type::Queues;
        if (on(KCrossLaunchRoom) && on(KContactListActions))
            types << Type::MeetingMethod;
        break;
    case SettingsPageType::Extensions:
        if (mode == SettingsConfig::SessionMode)
            types << Type::PluginIntegrationSettings;
        types << Type::ExtensionSettings << Type::ManageExtensions;
        break;
    case SettingsPageType::Advanced:
        types << Type::Troubleshoot;
        if (mode != SettingsConfig::MeetingMode)
            types << Type::Proxy << Type::Web;
        // Outside a session this depends on the variant check alone. If that is false, meeting
        // mode leaves the page with Troubleshoot, and sign-in mode with Troubleshoot, Proxy and
        // Web.
        if (Zelq::Setting::Settings::isPluvoVariant() || mode == SettingsConfig::SessionMode)
            types << Type::Credentials;
        break;
    case SettingsPageType::Invalid:
        KWO_LOG(4) << "false failed. Returning from failed assertion";
        break;
    }
    return types;
}

void SettingsPage::configure(const SettingsConfig& config)
{
    // The list is emptied before the sections are deleted, so code that runs during the deletion
    // finds no pointer to a section that is already going.
    const QList<SettingsSection*> old = m_Sections;
    m_Sections.clear();
    qDeleteAll(old);

    for (SettingsSectionType::Value type : sectionTypes(config)) {
        auto* section = new SettingsSection(type, this);
        // Without a provider the section stays empty and is deleted below, so such a page ends up
        // with no sections.
        if (m_ContentProvider)
            section->populate(m_ContentProvider, config);
        // Just these five section types are exported. The rows exist only once populate has run,
        // so this step can't move above it.
        if (config.mode() == SettingsConfig::SessionMode && !section->isEmpty()
            && (type == SettingsSectionType::Language || type == SettingsSectionType::Audio
                || type == SettingsSectionType::Video
                || type == SettingsSectionType::PluginIntegrationSettings
                || type == SettingsSectionType::Troubleshoot))
            exportItems(section);
        // The section is not yet in m_Sections and no view has been given it, so it can be deleted
        // at once, unlike in sectionItemsChanged.
        if (section->isEmpty()) {
            delete section;
            continue;
        }
        // addItem emits itemsChanged for each row. Connecting after populate keeps those signals
        // away from sectionItemsChanged, which then hears only of changes to a finished section.
        CHECKED_CONNECT(section, &SettingsSection::itemsChanged, this, &SettingsPage::sectionItemsChanged);
        m_Sections.append(section);
    }
}

// Looks at the section's top-level rows only, not at their children. Rows other than drop-downs
// and switches with a column are neither stored nor connected.
void SettingsPage::exportItems(SettingsSection* section)
{
    for (SettingsItem* item : section->getItems()) {
        if (item->getType() != SettingsItemType::DropDown
            && item->getType() != SettingsItemType::SwitchWithColumn)
            continue;
        m_SettingsMap.insert(item->getTextIdKey(), item->getExportedValue());
        // Later changes reach the local API as they happen.
        Zelq::ApiProvider::Controller* apiController = m_ApiController.data();
        CHECKED_CONNECT(item, &SettingsItem::settingsChanged, apiController,
                        &Zelq::ApiProvider::Controller::settingChanged);
    }
}

void SettingsPage::sectionItemsChanged()
{
    // sender() is null when the slot is called directly, and then nothing happens. The signal also
    // comes for added rows and for removals that leave others behind, hence the test for an empty
    // section.
    auto* section = qobject_cast<SettingsSection*>(sender());
    if (!section || !section->isEmpty())
        return;
    // The view may still hold the section: it goes through the event loop.
    if (m_Sections.removeOne(section)) {
        // Sent after the removal, so a listener that reads the sections gets the shortened list.
        // removeOne succeeds once per section, so a repeated signal from the same section ends
        // before this point.
        emit sectionsChanged();
        // The signal comes from inside one of the section's own methods, which still has to
        // return; a plain delete would destroy the object while it is running.
        section->deleteLater();
    }
}

void SettingsPage::activateSection(SettingsSectionType::Value sectionType,
                                   SettingsItemTextId::Value itemTextId)
{
    if (sectionType == SettingsSectionType::Invalid)
        return;
    // A type that sectionTypes left out, or whose section got no rows, is not in the list, and the
    // call then has no effect.
    for (SettingsSection* section : m_Sections) {
        if (section->getType() == sectionType) {
            section->activate(itemTextId);
            return;
        }
    }
}

int SettingsPage::findFocusItemSettingsTextId(QObject* object)
{
    const QMetaEnum textIds = QMetaEnum::fromType<SettingsItemTextId::Value>();
    if (!object) {
        KWO_LOG(0) << "object is NULL, returning "
                   << QStringLiteral("%1::%2(%3)").arg(QString::fromLatin1(textIds.scope()),
                                                       QString::fromLatin1(textIds.name()),
                                                       QString::fromLatin1(textIds.valueToKey(SettingsItemTextId::Invalid)));
        return SettingsItemTextId::Invalid;
    }
    // Starts at the object itself and follows QObject parents, not the visual parents of QML; the
    // nearest usable id wins. A property that is absent, not a number, Invalid or unknown to the
    // enum does not end the search: the parent is asked next.
    for (QObject* current = object; current; current = current->parent()) {
        const QVariant property = current->property("settingsTextId");
        bool ok = false;
        const int textId = property.toInt(&ok);
        if (property.isValid() && ok && textId != SettingsItemTextId::Invalid && textIds.valueToKey(textId))
            return textId;
    }
    KWO_LOG(0) << "wasn't able to find " << "settingsTextId" << " from " << object
               << " or any of it's parents";
    return SettingsItemTextId::Invalid;
}

QString SettingsPage::getHelpContextForItem(SettingsItemTextId::Value textId)
{
    using T = SettingsItemTextId;
    // Both ends count, and the test relies on the numeric order of the enum. An id inserted
    // between CallForwarding and CallForwardingWhenUnreachable gets the callForwarding help
    // without a change here.
    const auto within = [textId](T::Value first, T::Value last) { return textId >= first && textId <= last; };
    // Single ids are settled before the ranges, so an id named here keeps its own help even if it
    // lies inside a range below.
    switch (textId) {
    case T::DoNotDisturb: return QStringLiteral("doNotDisturb");
    case T::AnonymousCallRejection: return QStringLiteral("anonymousCallRejection");
    case T::CallWaiting: return QStringLiteral("callWaiting");
    case T::AutomaticCallback: return QStringLiteral("automaticCallback");
    case T::HideNumber: return QStringLiteral("hideNumber");
    case T::RegisterCallHelpText: return QStringLiteral("registerToCall");
    case T::ReviewBeforeDialing:
    case T::ReviewBeforeDialingHelpText: return QStringLiteral("reviewBeforeDialing");
    default: break;
    }
    if (within(T::CallForwarding, T::CallForwardingWhenUnreachable))
        return QStringLiteral("callForwarding");
    if (within(T::SimultaneousRing, T::SimultaneousRingDetail))
        return QStringLiteral("simultaneousRingPersonal");
    if (within(T::RemoteOffice, T::RemoteOfficeNumber))
        return QStringLiteral("remoteOffice");
    if (within(T::VarnholtAnywhere, T::VarnholtAnywhereLocation))
        return QStringLiteral("varnholtAnywhere");
    if (within(T::HighlightCall, T::HighlightCallServicesLinkText))
        return QStringLiteral("highlightToCall");

    // Rows whose help the page's own covers, and ids that name no row.
    const bool unexpected = textId < T::Languages || textId > T::PluvoUserName
        || textId == T::EnableSpellChecker || textId == T::EnableSpellCheckerAutoCapitalization
        || within(T::Headset, T::SpeakerInputDevices) || textId == T::StartCallWithVideoOn
        || textId == T::RegisterNow || within(T::RedskyE911Service, T::RedskyE911Address)
        || textId == T::VoicemailServiceOff || textId == T::LinkVestoDesc || textId == T::LinkVesto
        || within(T::MeetingMethodMyRoom, T::MeetingMethodPluvoUrlInput)
        || textId == T::EnableLyncHelpText || textId == T::EnableOutlookPluginHelpText
        || textId == T::SendAnalytics || textId == T::LDAPRememberPassword
        || textId == T::ClearWebCache;
    // Only the log entry depends on this. The answer is empty either way, which makes
    // getHelpContext fall back on the page's own context.
    if (unexpected)
        KWO_LOG(4) << "false failed. Returning from failed assertion";
    return QString();
}

void SettingsPage::pageChanged(QObject* page)
{
    GUARD_RETURN(m_ContentProvider);
    // A null page compares unequal too, so the provider is also told when no page is active.
    m_ContentProvider->setActive(page == this);
}

bool SettingsPage::event(QEvent* event)
{
    // Titles are not stored, so the signal carries freshly looked-up text and bound views follow
    // the language without rebuilding the page.
    if (event->type() == QEvent::LanguageChange)
        emit titleChanged(getTitle());
    return QObject::event(event);
}

QQmlListProperty<SettingsSection> SettingsPage::getSectionsProperty()
{
    // With only a count and an element function, QML can read the list but not append to it or
    // clear it. Both read m_Sections directly, so no copy has to be kept in step.
    return QQmlListProperty<SettingsSection>(this, nullptr, &SettingsPage::sectionCount,
                                             &SettingsPage::sectionAt);
}

int SettingsPage::sectionCount(QQmlListProperty<SettingsSection>* list)
{
    return static_cast<SettingsPage*>(list->object)->m_Sections.size();
}

SettingsSection* SettingsPage::sectionAt(QQmlListProperty<SettingsSection>* list, int index)
{
    const auto& sections = static_cast<SettingsPage*>(list->object)->m_Sections;
    // QList::at requires an index in range; an index that no longer fits after a removal gets null
    // instead.
    return index >= 0 && index < sections.size() ? sections.at(index) : nullptr;
}

} // namespace Settings
} // namespace Utils
