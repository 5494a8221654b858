/*
 * Builds the left pane's buttons from the configuration, serves them as list rows and tracks which
 * view is active. Construction has a fixed order: the buttons are added and sorted, then the start
 * view is chosen from the saved name, the configured default or the first button. After that the
 * list stays as it is, setActiveView() moves the selection and store() saves it. What is saved is
 * a button's configuration name, so the lookups convert between that name and the pair of type and
 * index.
 */
#include "Models/left_pane_buttons_model.h"

#include "Providers/branded_image_provider.h"
#include "Utils/connect_check.h"
#include "libqml/utils/style.h"

#include <Zelq/Configuration/Config.h>
#include <Zelq/Configuration/ConfigKey.h>
#include <Zelq/Sessions/SessionManagerBase.h>
#include <Zelq/Setting/Settings.h>
#include <Zelq/Utils/GoogleAnalyticsHelper.h>

#include <QMetaEnum>

#include <algorithm>

namespace Models {

namespace {
// Web buttons are numbered 0 to 3, and that number goes into the configuration lookups and the
// icon path.
constexpr int kWebButtonCount = 4;
} // namespace

LeftPaneButtonsModel::LeftPaneButtonsModel(Zelq::Sessions::SessionManagerBase* session,
                                           QObject* parent)
    : QAbstractListModel(parent), m_Config(session ? session->config() : nullptr), m_Session(session)
{
    // Without the style (no QML yet) the icons keep their colours.
    if (QML::Style* style = QML::Style::instance())
        CHECKED_CONNECT(style, &QML::Style::colorsChanged, this, &LeftPaneButtonsModel::updateIconColors);
    else
        KWO_LOG(4) << "QObject::connect(QML::Style::instance(), colorsChanged) failed";
    // Reading the button positions needs a configuration, so without one the list stays empty and
    // the active view stays Contacts.
    if (!m_Config)
        return;
    buildButtons();
    // The first button is the last resort when choosing the start view, so the list must not be
    // empty.
    if (!m_Buttons.isEmpty())
        restoreActiveView();
}

void LeftPaneButtonsModel::store()
{
    // The session is not owned and may be gone by now. In that case nothing is written and the
    // earlier saved view stays.
    if (!m_Session || !m_Session->userLocalData())
        return;
    Zelq::Setting::Settings settings(0, m_Session->userLocalData());
    // Settings has no button: the next start falls back to the configured default.
    settings.setValue(Zelq::Setting::LastLeftPaneView,
                      configNameOf(m_ActiveView, m_ActiveWebButtonIndex));
}

// Each button has a position setting: -1 leaves it out, 0 gives it the next automatic number and
// another value is used as it is. If contacts is 0, call history 5 and the dial pad 0, they get 1,
// 5 and 2, so the dial pad comes before call history.
void LeftPaneButtonsModel::buildButtons()
{
    // Starts at 1 because 0 in the configuration means automatic.
    int next = 1;
    auto add = [this, &next](ActiveViewType type, const QString& configName, int index,
                             int positionKey) {
        const int value = m_Config->value(positionKey).toInt();
        if (value == -1)
            return;
        m_Buttons.append({type, value == 0 ? next++ : value, configName, index});
    };
    // The home button's position is read before the edition test.
    const int homeValue = m_Config->value(Zelq::Configuration::KHomeButtonPosition).toInt();
    if (Zelq::Setting::Settings::isPluvoVariant() && homeValue != -1)
        m_Buttons.append({PluvoHome, homeValue == 0 ? next++ : homeValue,
                          QStringLiteral("home-button"), 0});
    add(Contacts, QStringLiteral("contacts"), 0, Zelq::Configuration::KContactsButtonPosition);
    // The edition test is the reverse of the one for the home button, so at most one of the two is
    // in the list. They share an icon and a tooltip.
    if (m_Config->value(Zelq::Configuration::KChatEnabled).toBool() && !Zelq::Setting::Settings::isPluvoVariant())
        add(ChatHistory, QStringLiteral("chat-history"), 0, Zelq::Configuration::KChatHistoryButtonPosition);
    add(CallHistory, QStringLiteral("history"), 0, Zelq::Configuration::KCallHistoryButtonPosition);
    add(Dialpad, QStringLiteral("dialpad"), 0, Zelq::Configuration::KDialpadButtonPosition);
    if (m_Config->value(Zelq::Configuration::KEnterpriseDirectory).toBool())
        add(Directory, QStringLiteral("directory"), 0, Zelq::Configuration::KDirectoryButtonPosition);
    for (int i = 0; i < kWebButtonCount; ++i) {
        using Zelq::Configuration::Config;
        // A web button needs both its enabled flag and a position other than -1. All of them have
        // the type Web, so the index has to be stored to tell them apart.
        if (m_Config->value(Config::getWebButtonEnabledKey(i)).toBool())
            add(Web, Config::getWebButtonConfName(i), i, Config::getLeftPaneWebButtonKey(i));
    }
    // Looks at the configuration alone. When the user has switched the portal off the row is still
    // here, and LeftPaneButtonFilter hides it.
    if (m_Config->value(Zelq::Configuration::KWebPortalLogin).toBool())
        add(Vesto, QStringLiteral("vesto-button"), 0, Zelq::Configuration::KVestoButtonPosition);
    // Positions can be equal, since the automatic counter does not skip numbers fixed in the
    // configuration. The stable sort then keeps the order of the calls above.
    std::stable_sort(m_Buttons.begin(), m_Buttons.end(),
                     [](const LeftPaneButton& a, const LeftPaneButton& b) {
                         return a.position < b.position;
                     });
}

// Works on names until the button is known. A saved "dialpad" in single-click mode becomes
// "history", and if call history has position -1 the first button is taken instead.
void LeftPaneButtonsModel::restoreActiveView()
{
    QString name;
    bool singleClick = false;
    if (m_Session && m_Session->userLocalData()) {
        Zelq::Setting::Settings settings(0, m_Session->userLocalData());
        name = settings.value(Zelq::Setting::LastLeftPaneView, QString()).toString();
        singleClick = settings.value(Zelq::Setting::SingleClickMode, false).toBool();
    }
    if (name.isEmpty())
        name = getConfDefaultButtonAsString();
    // Single-click mode calls on a click, so the dial pad is no start view.
    if (name == QLatin1String("dialpad") && singleClick)
        name = QStringLiteral("history");
    // The saved name may belong to a button that has since been disabled in the configuration.
    if (!findButton(name))
        name = m_Buttons.first().configName;

    // Cannot be null: the name now belongs to a button in the list.
    const LeftPaneButton* button = findButton(name);
    m_ActiveWebButtonIndex = button->index;
    m_PreviousActiveView = m_ActiveView;
    m_ActiveView = button->type;
    // This runs inside the constructor, before outside code can connect, so users have to read
    // activeView once themselves.
    emit activeViewChanged(m_ActiveView);
    Zelq::Utils::GoogleAnalyticsHelper::getInstance().screenviewHit(name);
}

int LeftPaneButtonsModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : m_Buttons.size();
}

QVariant LeftPaneButtonsModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() < 0 || index.row() >= m_Buttons.size())
        return QVariant();
    const LeftPaneButton& button = m_Buttons.at(index.row());
    switch (role) {
    case Qt::DisplayRole: {
        // The display role carries an image path, not text. An empty path is returned without the
        // prefix, so that a view can see there is no icon.
        const QString path = iconPath(button.type, button.index);
        return path.isEmpty() ? QString()
                              : Providers::BrandedImageProvider::instance()->pathPrefix() + path;
    }
    case Qt::ToolTipRole:
        return getToolTip(button.type);
    case ButtonTypeRole:
        return button.type;
    case PositionRole:
        return button.position;
    case ButtonIndexRole:
        return button.index;
    default:
        return QVariant();
    }
}

QHash<int, QByteArray> LeftPaneButtonsModel::roleNames() const
{
    // Starting from the base names keeps the display and tooltip roles usable in QML. PositionRole
    // gets no name and is reachable only through data().
    QHash<int, QByteArray> names = QAbstractListModel::roleNames();
    names.insert(ButtonTypeRole, "buttonType");
    names.insert(ButtonIndexRole, "buttonIndex");
    return names;
}

// Both signals go out on each call, even when nothing changes. Selecting the same view twice makes
// the previous view equal to the active one.
void LeftPaneButtonsModel::setActiveView(ActiveViewType type, int index)
{
    m_PreviousActiveView = m_ActiveView;
    m_ActiveView = type;
    emit activeViewChanged(type);
    m_ActiveWebButtonIndex = index;
    emit activeWebButtonIndexChanged(index);
    Zelq::Utils::GoogleAnalyticsHelper::getInstance().screenviewHit(configNameOf(type, index));
}

// Index 0 fits the views with a single button; for Web it means the first web button.
void LeftPaneButtonsModel::setActiveView(ActiveViewType type) { setActiveView(type, 0); }

QString LeftPaneButtonsModel::getToolTip(ActiveViewType button) const
{
    switch (button) {
    case PluvoHome:
    case ChatHistory:
        return tr("Messages");
    case Contacts:
        return tr("Contacts");
    case CallHistory:
        return tr("Calls");
    case Dialpad:
        return tr("Dialpad");
    case Directory:
        return tr("Directory");
    case Settings:
        return tr("Options");
    // Web, Vesto and Rooms have no tooltip of their own.
    default:
        return QString();
    }
}

QString LeftPaneButtonsModel::getConfDefaultButtonAsString() const
{
    return m_Config ? m_Config->value(Zelq::Configuration::KLeftPaneDefaultButton).toString() : QString();
}

LeftPaneButtonsModel::ActiveViewType
LeftPaneButtonsModel::confNameToButtonType(const QString& configName) const
{
    const LeftPaneButton* button = findButton(configName);
    // An unknown name gives Contacts, just as "contacts" does, so the result does not prove that
    // the button exists.
    return button ? button->type : Contacts;
}

int LeftPaneButtonsModel::confNameToButtonIndex(const QString& configName) const
{
    const LeftPaneButton* button = findButton(configName);
    return button ? button->index : 0;
}

QString LeftPaneButtonsModel::getViewName(ActiveViewType type)
{
    // There is no default label, so a compiler can warn about a new view without a name. The
    // return below covers numbers outside the enumeration.
    switch (type) {
    case PluvoHome:
        return QStringLiteral("pluvoHome");
    case Contacts:
        return QStringLiteral("contactsView");
    case Rooms:
    case CallHistory:
        return QStringLiteral("callHistoryView");
    case ChatHistory:
        return QStringLiteral("chatHistoryView");
    case Dialpad:
        return QStringLiteral("dialpadView");
    case Directory:
        return QStringLiteral("directoryView");
    case Web:
        return QStringLiteral("webButtonView");
    case Vesto:
        return QStringLiteral("vestoView");
    case Settings:
        return QStringLiteral("settingsView");
    }
    return QString();
}

// Only configured buttons count, so this is false for Settings and Rooms even while one of them is
// active.
bool LeftPaneButtonsModel::hasButton(ActiveViewType type) const
{
    return std::any_of(m_Buttons.cbegin(), m_Buttons.cend(),
                       [type](const LeftPaneButton& button) { return button.type == type; });
}

QString LeftPaneButtonsModel::getHelpContext() const { return activeViewName(); }

QString LeftPaneButtonsModel::activeViewTypeToString(ActiveViewType type)
{
    const QMetaEnum metaEnum = QMetaEnum::fromType<ActiveViewType>();
    const char* key = metaEnum.valueToKey(type);
    // For Dialpad the text is "Models::LeftPaneButtonsModel::ActiveViewType(Dialpad)". A value
    // without a key is printed as its number.
    return QStringLiteral("%1::%2(%3)")
        .arg(QLatin1String(metaEnum.scope()), QLatin1String(metaEnum.enumName()),
             key ? QString::fromLatin1(key) : QString::number(type));
}

// Rows and their order do not change; the signal only makes attached views refresh.
void LeftPaneButtonsModel::updateIconColors() { emit layoutChanged(); }

const LeftPaneButtonsModel::LeftPaneButton*
LeftPaneButtonsModel::findButton(const QString& configName) const
{
    // The result points into m_Buttons, which is fine to keep only because the list is not
    // modified after construction.
    for (const LeftPaneButton& button : m_Buttons) {
        if (button.configName == configName)
            return &button;
    }
    return nullptr;
}

QString LeftPaneButtonsModel::configNameOf(ActiveViewType type, int index) const
{
    for (const LeftPaneButton& button : m_Buttons) {
        // Both parts must match, since the type alone would find the first web button for each of
        // them.
        if (button.type == type && button.index == index)
            return button.configName;
    }
    return QString();
}

QString LeftPaneButtonsModel::iconPath(ActiveViewType type, int index)
{
    switch (type) {
    case PluvoHome:
    case ChatHistory:
        return QStringLiteral("windows/AppNav/history_chat");
    case Contacts:
        return QStringLiteral("windows/AppNav/contacts");
    case CallHistory:
        return QStringLiteral("windows/AppNav/history_call");
    case Dialpad:
        return QStringLiteral("windows/AppNav/dialpad");
    case Directory:
        return QStringLiteral("windows/AppNav/directory");
    case Web:
        // The first web icon has no number and the others count from 2: index 0 gives extapp,
        // index 1 extapp2 and index 3 extapp4.
        return index == 0 ? QStringLiteral("windows/AppNav/extapp")
                          : QStringLiteral("windows/AppNav/extapp%1").arg(index + 1);
    case Vesto:
        return QStringLiteral("windows/AppNav/vesto");
    default:
        return QString();
    }
}

} // namespace Models
