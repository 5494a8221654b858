/*
 * Fills a fixed list of creation modes from the configuration and the product variant, then serves
 * each one as a translated text and as the enum value. The user's choice comes back through
 * setSelectedMode, which passes it on as a signal and keeps nothing.
 */
#include "Models/creation_ui_modes.h"

#include "Utils/connect_check.h"

#include <Kwo/Core/Logging/Logger.h>
#include <Zelq/Configuration/Config.h>
#include <Zelq/Configuration/ConfigKey.h>
#include <Zelq/Setting/Settings.h>

#include <QCoreApplication>

namespace Models {

CreationUiModes::CreationUiModes(const Zelq::Configuration::Config* configuration, QObject* parent)
    : QAbstractListModel(parent)
{
    // A new message needs both chat and group messaging. With both on in the Pluvo variant the
    // list has four rows; with either off in another variant just the two contact rows remain.
    if (configFlag(configuration, Zelq::Configuration::KChatEnabled)
        && configFlag(configuration, Zelq::Configuration::KGroupMessaging))
        m_Modes << NewMessage;
    if (Zelq::Setting::Settings::isPluvoVariant())
        m_Modes << NewPluvoSpace;
    m_Modes << NewContact << NewContactGroup;
}

int CreationUiModes::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : m_Modes.size(); }

QVariant CreationUiModes::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() < 0 || index.row() >= m_Modes.size())
        return QVariant();
    const Mode mode = m_Modes.at(index.row());
    switch (role) {
    case Qt::DisplayRole:
        return getText(mode);
    case Qt::UserRole:
        return QVariant::fromValue(mode);
    default:
        break;
    }
    // Roles other than the two above, such as Qt::DecorationRole, end here and get an empty
    // QVariant.
    do {
        GUARD_BREAK(false);
    } while (false);
    return QVariant();
}

QHash<int, QByteArray> CreationUiModes::roleNames() const
{
    QHash<int, QByteArray> names = QAbstractListModel::roleNames();
    names.insert(Qt::UserRole, "mode");
    return names;
}

QString CreationUiModes::getText(Mode mode)
{
    const char* const context = "Models::CreationUiModes";
    switch (mode) {
    case NewMessage:
        return QCoreApplication::translate(context, "New Message");
    case NewPluvoSpace:
        return QCoreApplication::translate(context, "New Space");
    case NewContact:
        return QCoreApplication::translate(context, "New Contact");
    case NewContactGroup:
        return QCoreApplication::translate(context, "New Contact Group");
    case NewMyRoomInvitation:
        return QCoreApplication::translate(context, "New Room Invitation");
    }
    // Reached by a value outside the enum, since every enumerator returns above.
    KWO_LOG(4) << "Unsupported mode";
    return QString();
}

void CreationUiModes::setSelectedMode(Mode mode) { emit modeSelected(mode); }

} // namespace Models
