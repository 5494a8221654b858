/*
 * Builds the list of history tabs once, in the constructor: calls, plus voicemail if the
 * configuration enables it, sorted by their configured positions. Views read a row's icon path and
 * filter type through data, and are told to read again when the style's colours change. Lookups by
 * index fall back to the first tab instead of failing.
 */
#include "Models/timeline_tabs_model.h"

#include "Providers/branded_image_provider.h"
#include "Utils/connect_check.h"
#include "libqml/utils/style.h"

#include <Zelq/Configuration/Config.h>
#include <Zelq/Configuration/ConfigKey.h>

#include <algorithm>

namespace Models {

TimeLineTabsModel::TimeLineTabsModel(const Zelq::Configuration::Config* config, QObject* parent)
    : QAbstractListModel(parent), m_Config(config)
{
    // Without the style (no QML yet) the icons keep their colours.
    if (QML::Style* style = QML::Style::instance())
        CHECKED_CONNECT(style, &QML::Style::colorsChanged, this, &TimeLineTabsModel::updateIconColors);
    else
        KWO_LOG(4) << "QObject::connect(QML::Style::instance(), colorsChanged) failed";
    if (!config)
        return;
    // A stored position of 0 counts as unset and takes the next number: with both unset, calls
    // gets 1 and voicemail 2. If calls is stored as 1 and voicemail is unset, both have 1, and the
    // stable sort leaves calls first because it was appended first.
    int next = 1;
    const int recentsValue = config->value(Zelq::Configuration::KRecentsTabPosition).toInt();
    m_Tabs.append({Calls, recentsValue == 0 ? next++ : recentsValue, QStringLiteral("calls")});
    if (config->value(Zelq::Configuration::KVisualVoiceMail).toBool()) {
        const int value = config->value(Zelq::Configuration::KVoicemailTabPosition).toInt();
        m_Tabs.append({VoiceMail, value == 0 ? next : value, QStringLiteral("voicemail")});
    }
    std::stable_sort(m_Tabs.begin(), m_Tabs.end(), [](const TimelineTab& a, const TimelineTab& b) {
        return a.position < b.position;
    });
}

int TimeLineTabsModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : m_Tabs.size();
}

QVariant TimeLineTabsModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() < 0 || index.row() >= m_Tabs.size())
        return QVariant();
    const TimelineTab& tab = m_Tabs.at(index.row());
    switch (role) {
    case Qt::DisplayRole: {
        QString path;
        if (tab.filterType == Calls)
            path = QStringLiteral("windows/MainList/timeline_call_tab");
        else if (tab.filterType == VoiceMail)
            path = QStringLiteral("windows/MainList/timeline_vm_tab");
        // The prefix contains the provider's current number, so the path is built on each read and
        // must not be stored.
        return path.isEmpty() ? QString()
                              : Providers::BrandedImageProvider::instance()->pathPrefix() + path;
    }
    case FilterTypeRole:
        return tab.filterType;
    case PositionRole:
        return tab.position;
    default:
        return QVariant();
    }
}

QHash<int, QByteArray> TimeLineTabsModel::roleNames() const
{
    QHash<int, QByteArray> names = QAbstractListModel::roleNames();
    names.insert(FilterTypeRole, "filterType");
    return names;
}

QString TimeLineTabsModel::getToolTip(int index) const
{
    // Without tabs there is nothing to name, not even the fallback's calls.
    if (m_Tabs.isEmpty())
        return QString();
    switch (filterTypeAt(index)) {
    case Calls:
        return tr("Recents");
    case VoiceMail:
        return tr("Voicemail");
    default:
        return QString();
    }
}

int TimeLineTabsModel::filterTypeAt(int index) const
{
    if (m_Tabs.isEmpty())
        return Calls;
    // With two tabs, both -1 and 2 give the type of row 0.
    if (index < 0 || index >= m_Tabs.size())
        return m_Tabs.first().filterType;
    return m_Tabs.at(index).filterType;
}

// No row moves here; the signal makes views ask for the icon paths again.
void TimeLineTabsModel::updateIconColors() { emit layoutChanged(); }

} // namespace Models
