/*
 * Keeps the call-transfer targets between two fixed rows: row 0 for no transfer and the last row
 * for entering a number. Entry i of m_Numbers is thus shown in row i + 1, and the methods convert
 * between the two. The constructor loads the list from the user's settings and store() writes it
 * back; the destructor does not write. Later changes go through addNumber(), which uses
 * removeEntry() and insertFirst() so that views hear of each step and rowCountChanged follows from
 * the row signals.
 */
#include "Models/recent_numbers_model.h"

#include "Models/recent_numbers_json.h"
#include "Utils/connect_check.h"

#include <Kwo/Core/Logging/Logger.h>
#include <Zelq/Contacts/Contacts.h>
#include <Zelq/Contacts/IContact.h>
#include <Zelq/Databases/UserLocalData.h>
#include <Zelq/Controllers/Search/SearchController.h>
#include <Zelq/Sessions/SessionManagerBase.h>
#include <Zelq/Setting/SettingKey.h>
#include <Zelq/Setting/Settings.h>
#include <Zelq/Utils/PhoneNumberParser.h>

namespace Models {

namespace {

Zelq::Setting::SettingKey recentNumbersKey()
{
    return Zelq::Setting::SettingKey(Zelq::Setting::UserKey::RecentNumbers);
}

} // namespace

RecentNumbersModel::RecentNumbersModel(Zelq::Databases::UserLocalData* userLocalData,
                                       Zelq::Sessions::SessionManagerBase* prefixSource,
                                       Zelq::Utils::SharedPointer<Zelq::Contacts::Contacts> contactManager,
                                       Zelq::Controllers::Search::SearchController* searchController,
                                       QObject* parent)
    : QAbstractListModel(parent)
    , m_UserLocalData(userLocalData)
    , m_PrefixSource(prefixSource)
    , m_ContactManager(contactManager)
    , m_SearchController(searchController)
{
    CHECKED_CONNECT(this, &QAbstractItemModel::rowsInserted, this, &RecentNumbersModel::rowCountChanged);
    CHECKED_CONNECT(this, &QAbstractItemModel::rowsRemoved, this, &RecentNumbersModel::rowCountChanged);

    // Without user data the model still works, starting empty and storing nothing.
    if (!m_UserLocalData)
        return;
    const Zelq::Setting::Settings settings(0, m_UserLocalData);
    int version = RecentNumbersJson::kVersion;
    // No row signals are needed here, because no view is attached during construction. A text of a
    // newer version gives an empty list, which is logged below.
    m_Numbers = RecentNumbersJson::read(settings.value(recentNumbersKey(), QString()).toString().toUtf8(), &version);
    if (version > RecentNumbersJson::kVersion)
        KWO_LOG(3) << "Recent numbers data stored with newer unsupported version: " << version
                   << ". Current version: " << RecentNumbersJson::kVersion;
}

void RecentNumbersModel::store()
{
    if (!m_UserLocalData)
        return;
    Zelq::Setting::Settings settings(0, m_UserLocalData);
    settings.setValue(recentNumbersKey(), RecentNumbersJson::write(m_Numbers));
}

RecentNumbersModel::~RecentNumbersModel()
{
    // Contacts made for look-ups that never finished; their results hold guarded pointers.
    for (const PendingSync& pending : qAsConst(m_PendingSyncs))
        releaseIfOwned(pending.contact);
}

int RecentNumbersModel::rowCount(const QModelIndex& parent) const
{
    // Three numbers give rows 0 to 4. A valid parent has no children, as the list is flat.
    return parent.isValid() ? 0 : m_Numbers.size() + 2;
}

QVariant RecentNumbersModel::data(const QModelIndex& index, int role) const
{
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid) ||
        role != Qt::DisplayRole)
        return QVariant();
    const int row = index.row();
    if (row == indexOfDoNotTransfer())
        return tr("Do Not Transfer");
    if (row == indexOfAddANumber())
        return tr("Add a Number...");
    const RecentNumber& entry = m_Numbers.at(row - 1);
    // Name and kind are shown only together, for example "Anna, Work: 4711"; otherwise the number
    // stands alone. The three-argument arg() fills all places in one pass, so a "%2" inside a name
    // stays as it is.
    if (!entry.name.isEmpty() && entry.type != RecentNumber::None)
        return tr("%1, %2: %3").arg(entry.name, kindText(entry.type), entry.number);
    return entry.number;
}

QHash<int, QByteArray> RecentNumbersModel::roleNames() const
{
    return {{Qt::DisplayRole, "display"}};
}

int RecentNumbersModel::kindOf(Zelq::Contacts::Properties::Key propertyType)
{
    switch (propertyType) {
    case Zelq::Contacts::Properties::WorkPhone:
        return RecentNumber::Work;
    case Zelq::Contacts::Properties::MobilePhone:
        return RecentNumber::Mobile;
    case Zelq::Contacts::Properties::HomePhone:
        return RecentNumber::Home;
    case Zelq::Contacts::Properties::Extension:
        return RecentNumber::Extension;
    default:
        return RecentNumber::None;
    }
}

QString RecentNumbersModel::kindText(int type)
{
    switch (type) {
    case RecentNumber::Work:
        return tr("Work");
    case RecentNumber::Mobile:
        return tr("Mobile");
    case RecentNumber::Home:
        return tr("Home");
    case RecentNumber::Extension:
        return tr("Extension");
    default:
        return QString();
    }
}

QString RecentNumbersModel::contactPropertyToString(Zelq::Contacts::Properties::Key propertyType) const
{
    return kindText(kindOf(propertyType));
}

QString RecentNumbersModel::getNumberFromIndex(int index) const
{
    // With three numbers, 1 to 3 are accepted; the fixed rows and indexes outside the list give an
    // empty string.
    if (index > 0 && index < m_Numbers.size() + 1)
        return m_Numbers.at(index - 1).number;
    return QString();
}

QString RecentNumbersModel::normalized(const QString& number) const
{
    const QPair<QString, QString> prefixes =
        m_PrefixSource ? m_PrefixSource->getNumberPrefixes() : QPair<QString, QString>();
    return Zelq::Utils::PhoneNumberParser::normalizePhoneNumberAndRemovePrefixes(number, prefixes.first,
                                                                                  prefixes.second, false);
}

int RecentNumbersModel::getIndexOfNumber(const QString& number) const
{
    const QString target = normalized(number);
    for (int i = 0; i < m_Numbers.size(); ++i) {
        const QString& listed = m_Numbers.at(i).number;
        // Equal text matches at once; otherwise the normalised forms are compared, so two
        // spellings of one number can share a row. The result is a row, and 0 for no match is also
        // the "Do Not Transfer" row, so callers test for 1 or more.
        if (listed == number || normalized(listed) == target)
            return i + 1;
    }
    return 0;
}

void RecentNumbersModel::addNumber(const QString& name, const QString& number,
                                   Zelq::Contacts::Properties::Key propertyType)
{
    if (number.isEmpty())
        return;
    const RecentNumber entry{name, number, kindOf(propertyType)};
    // An identical entry is looked for before one that only shares the number; it just moves to
    // the front.
    const int equal = m_Numbers.indexOf(entry);
    if (equal >= 0) {
        removeEntry(equal);
        insertFirst(entry);
        return;
    }
    const int row = getIndexOfNumber(number);
    // Same number with another name or kind: the new entry replaces the old one. The size is the
    // same afterwards, so indexOfAddANumberChanged is not sent.
    if (row >= 1) {
        removeEntry(row - 1);
        insertFirst(entry);
        return;
    }
    // Makes room before inserting, from the end of the list. A loop, because a loaded list may be
    // longer than the limit: from seven entries it removes three, and the new one makes five.
    while (m_Numbers.size() >= kMaxNumbers)
        removeEntry(m_Numbers.size() - 1);
    insertFirst(entry);
    emit indexOfAddANumberChanged();
}

void RecentNumbersModel::removeEntry(int entry)
{
    // Entry 0 is row 1; the begin and end calls must enclose the change of the list.
    beginRemoveRows(QModelIndex(), entry + 1, entry + 1);
    m_Numbers.removeAt(entry);
    endRemoveRows();
}

void RecentNumbersModel::insertFirst(const RecentNumber& entry)
{
    beginInsertRows(QModelIndex(), 1, 1);
    m_Numbers.prepend(entry);
    endInsertRows();
}

} // namespace Models
