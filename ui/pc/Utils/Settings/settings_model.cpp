/*
 * Lists the preference pages as rows for a navigation view and tracks which one is active.
 * initializePages() picks the page types by the mode of the configuration and rebuilds the list
 * inside a model reset, while addPage() builds and inserts one page, replacing an earlier one of
 * its type. The active state has two parts, the page and the requested type, so a request for a
 * page that is not held, or for none, is recorded too. In session mode the settings gathered by
 * the pages are merged and emitted after the reset.
 */
#include "Utils/Settings/settings_model.h"
#include <Zelq/Configuration/ConfigKey.h>

#include "Utils/Settings/settings_config.h"
#include "Utils/Settings/settings_item_text_id.h"
#include "Utils/Settings/settings_page.h"
#include "Utils/Settings/settings_section_type.h"
#include "Utils/connect_check.h"

#include <Zelq/Sessions/SessionManagerBase.h>
#include <Zelq/ApiProvider/Controller.h>
#include <Zelq/Configuration/Config.h>

#include <QMetaEnum>

namespace Utils {
namespace Settings {

namespace {
// Without a configuration the keyed pages are left out.
QList<SettingsPageType::Value> sessionPageTypes(const SettingsConfig& config)
{
    // The order here is the order of the rows, as addPage() appends new types. With KCallSettings
    // as the only flag on, the result is General, IncomingCalls, OutgoingCalls, Services,
    // Advanced.
    QList<SettingsPageType::Value> types{SettingsPageType::General};
    using namespace Zelq::Configuration;
    const Config* values = config.getConfig();
    if (configFlag(values, KChatEnabled) || configFlag(values, KAudioCallsEnabled)
        || configFlag(values, KDefaultCallTypeChoice))
        types << SettingsPageType::Media;
    if (configFlag(values, KCallSettings))
        types << SettingsPageType::IncomingCalls;
    if (configFlag(values, KCallSettings) || configFlag(values, KAudioCallsEnabled)
        || configFlag(values, KOtherDeviceCalls))
        types << SettingsPageType::OutgoingCalls;
    // The pointer is tested here because value() is called on it directly. The second key can hide
    // a voicemail page that is offered; a text other than "hide", also an empty one, leaves it in.
    if (configFlag(values, KVoicemailOffered) && values
        && values->value(KVoicemailPage).toString() != QLatin1String("hide"))
        types << SettingsPageType::Voicemail;
    types << SettingsPageType::Services;
    if (configFlag(values, KApiNeedsServer))
        types << SettingsPageType::Extensions;
    types << SettingsPageType::Advanced;
    return types;
}
} // namespace

SettingsModel::SettingsModel(Zelq::ApiProvider::Controller* apiController, QObject* parent)
    : QAbstractListModel(parent)
    , m_TraceScope("SettingsModel", sizeof(SettingsModel), __FILE__, __LINE__, "AppLogger")
    , m_ApiController(apiController)
{
    // Registered under their qualified names, since queued signals look up their parameter types
    // by name.
    qRegisterMetaType<SettingsPageType::Value>("Utils::Settings::SettingsPageType::Value");
    qRegisterMetaType<SettingsSectionType::Value>("Utils::Settings::SettingsSectionType::Value");
    qRegisterMetaType<SettingsItemTextId::Value>("Utils::Settings::SettingsItemTextId::Value");
    qRegisterMetaType<Zelq::Utils::SettingsMap>("Zelq::Utils::SettingsMap");
}

SettingsModel::~SettingsModel()
{
    // The list is emptied before the deletes, so that a call back into the model while a page dies
    // does not meet deleted pages.
    const QList<SettingsPage*> pages = m_Pages;
    m_Pages.clear();
    qDeleteAll(pages);
}

int SettingsModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : m_Pages.size();
}

QVariant SettingsModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() < 0 || index.row() >= m_Pages.size()) {
        KWO_LOG(3) << "trying to access invalid item, valid: " << index.isValid()
                   << ", index: " << index.row();
        return QVariant();
    }
    const SettingsPage* page = m_Pages.at(index.row());
    switch (role) {
    case TitleRole: return page->getTitle();
    case IconBaseRole: return page->getIconBase();
    case TypeRole: return static_cast<int>(page->getType());
    case ActiveRole: return page == m_ActivePage.data();
    default: break;
    }
    KWO_LOG(4) << "false failed. Returning from failed assertion";
    return QVariant();
}

QHash<int, QByteArray> SettingsModel::roleNames() const
{
    return {{TitleRole, "title"}, {IconBaseRole, "iconBase"}, {TypeRole, "type"}, {ActiveRole, "active"}};
}

void SettingsModel::initializePages(const SettingsConfig& config)
{
    // Noted before the old pages are deleted, as it decides after the reset whether views are
    // told.
    const bool hadActivePage = !m_ActivePage.isNull();
    beginResetModel();
    // Makes addPage() leave out its own begin and end calls for rows, which must not be nested in
    // a model reset.
    m_Resetting = true;
    const QList<SettingsPage*> old = m_Pages;
    m_Pages.clear();
    qDeleteAll(old);

    QList<SettingsPageType::Value> types;
    if (config.mode() == SettingsConfig::MeetingMode)
        types << SettingsPageType::Media << SettingsPageType::Advanced;
    else if (config.mode() == SettingsConfig::SessionMode)
        types = sessionPageTypes(config);
    else
        types << SettingsPageType::General << SettingsPageType::Advanced;
    for (SettingsPageType::Value type : types)
        addPage(config, type);

    m_Resetting = false;
    endResetModel();

    // Views bound to the old page must let go of it.
    if (hadActivePage)
        emit activePageChanged(nullptr);

    if (config.mode() == SettingsConfig::SessionMode) {
        // Comes after endResetModel(), so receivers find the complete page list; the collection is
        // then cleared for the next rebuild.
        emit itemsCollected(m_CollectedSettings);
        m_CollectedSettings.clear();
    }
}

void SettingsModel::addPage(const SettingsConfig& config, SettingsPageType::Value type)
{
    // A page already held is replaced at its own row, which keeps the navigation order; -1 marks a
    // new type, appended further down.
    int row = rowOf(type);
    bool replacedActive = false;
    if (row >= 0) {
        if (!m_Resetting)
            beginRemoveRows(QModelIndex(), row, row);
        SettingsPage* old = m_Pages.takeAt(row);
        // Compared before the delete, while the old page still exists.
        replacedActive = old == m_ActivePage.data();
        delete old;
        if (!m_Resetting)
            endRemoveRows();
    }

    auto* page = new SettingsPage(type, m_ApiController.data(), this);
    page->configure(config);
    if (config.mode() == SettingsConfig::SessionMode) {
        // Collected before the check for sections, so a page dropped as empty still contributes
        // its settings.
        const Zelq::Utils::SettingsMap map = page->getSettingsMap();
        for (auto it = map.cbegin(); it != map.cend(); ++it)
            m_CollectedSettings.insert(it.key(), it.value());
        page->clearSettingsMap();
    }
    // A page without rows would only be an empty entry of the navigation.
    if (page->getSections().isEmpty()) {
        delete page;
        if (replacedActive)
            emit activePageChanged(nullptr);
        return;
    }
    CHECKED_CONNECT(page, &SettingsPage::sectionsChanged, this, &SettingsModel::pageSectionsChanged);
    CHECKED_CONNECT(this, &SettingsModel::activePageChanged, page, &SettingsPage::pageChanged);

    if (row < 0)
        row = m_Pages.size();
    if (!m_Resetting)
        beginInsertRows(QModelIndex(), row, row);
    m_Pages.insert(row, page);
    if (!m_Resetting)
        endInsertRows();

    // A view showing the replaced page keeps showing its successor.
    if (replacedActive) {
        m_ActivePage = page;
        // After activatePage(Invalid) the model still holds the page while the requested type is
        // Invalid; views showing none are then given null and not the successor.
        emit activePageChanged(m_ActivePageType == type ? page : nullptr);
    }
}

void SettingsModel::pageSectionsChanged()
{
    auto* page = qobject_cast<SettingsPage*>(sender());
    if (!page || !page->getSections().isEmpty())
        return;
    // For a page other than General, activation moves on while the emptied page still exists and
    // is listed.
    if (page == m_ActivePage.data())
        activatePage(SettingsPageType::General);
    const int row = m_Pages.indexOf(page);
    if (row < 0)
        return;
    beginRemoveRows(QModelIndex(), row, row);
    m_Pages.removeAt(row);
    endRemoveRows();
    // Its sections may still be in a view's hands.
    page->deleteLater();
}

int SettingsModel::nextPageType() const
{
    const int index = m_Pages.indexOf(m_ActivePage.data());
    if (index == -1)
        KWO_LOG(4) << "index != -1" << " failed";
    // Outside the list counts as before the first page.
    const int next = index + 1;
    // With three pages and the last one active, next is 3, which is not below the size, so Invalid
    // marks the end. With no active page, -1 becomes 0 and the first page is returned.
    return next < m_Pages.size() ? int(m_Pages.at(next)->getType()) : int(SettingsPageType::Invalid);
}

int SettingsModel::prevPageType() const
{
    const int index = m_Pages.indexOf(m_ActivePage.data());
    if (index == -1) {
        KWO_LOG(4) << "index != -1" << " failed";
        return SettingsPageType::Invalid;
    }
    return index > 0 ? int(m_Pages.at(index - 1)->getType()) : int(SettingsPageType::Invalid);
}

int SettingsModel::rowOf(SettingsPageType::Value type) const
{
    for (int row = 0; row < m_Pages.size(); ++row) {
        if (m_Pages.at(row)->getType() == type)
            return row;
    }
    return -1;
}

QObject* SettingsModel::getActivePage() const { return m_ActivePage.data(); }

SettingsPage* SettingsModel::getActiveSettingsPage() const { return m_ActivePage.data(); }

QList<SettingsPage*> SettingsModel::getPages() const { return m_Pages; }

void SettingsModel::activatePage(int pageType, int sectionType, int itemTextId)
{
    const QMetaEnum metaEnum = QMetaEnum::fromType<SettingsPageType::Value>();
    // The type arrives as a plain int, so a number without a key is refused before the cast to the
    // enumeration.
    if (!metaEnum.valueToKey(pageType)) {
        KWO_LOG(3) << "trying to activate unknown page: "
                   << QStringLiteral("%1::%2(%3)").arg(QString::fromLatin1(metaEnum.scope()),
                                                       QString::fromLatin1(metaEnum.name()),
                                                       QString::number(pageType));
        return;
    }
    const auto type = static_cast<SettingsPageType::Value>(pageType);
    if (type == SettingsPageType::Invalid) {
        // Only the type is cleared and the page pointer stays. Activating the same page again then
        // differs in type and is signalled anew.
        m_ActivePageType = SettingsPageType::Invalid;
        emit activePageChanged(nullptr);
        return;
    }
    const int row = rowOf(type);
    if (row < 0)
        KWO_LOG(3) << "trying to activate a page the model does not hold: "
                   << QString::fromLatin1(metaEnum.valueToKey(pageType));
    SettingsPage* page = row >= 0 ? m_Pages.at(row) : nullptr;
    // A page that is not held is recorded as a null page with the requested type; asking for it
    // again matches both parts and emits nothing.
    if (page != m_ActivePage.data() || m_ActivePageType != type)
        setActive(page, type);

    if (m_ActivePage && m_ActivePageType == type && sectionType != SettingsSectionType::Invalid) {
        // A number outside the enumerations names no section or row.
        const bool knownSection = QMetaEnum::fromType<SettingsSectionType::Value>().valueToKey(sectionType);
        const bool knownItem = QMetaEnum::fromType<SettingsItemTextId::Value>().valueToKey(itemTextId);
        // An unknown row number still opens the section, with Invalid in place of the row.
        if (knownSection)
            m_ActivePage->activateSection(SettingsSectionType::Value(sectionType),
                                          knownItem ? SettingsItemTextId::Value(itemTextId)
                                                    : SettingsItemTextId::Invalid);
    }
}

void SettingsModel::setActive(SettingsPage* page, SettingsPageType::Value type)
{
    // Both parts are stored before any signal, so a slot that asks the getters sees the new state.
    m_ActivePage = page;
    m_ActivePageType = type;
    emit activePageChanged(page);
    emitActiveRoleChanged();
}

void SettingsModel::emitActiveRoleChanged()
{
    // An empty list has no last row to name in dataChanged. Otherwise the whole range is
    // refreshed, since the flag can go off at one row and on at another.
    if (m_Pages.isEmpty())
        return;
    emit dataChanged(index(0), index(m_Pages.size() - 1), {ActiveRole});
}

} // namespace Settings
} // namespace Utils
