#pragma once

#include "Models/recent_number.h"

#include <Zelq/Contacts/Properties.h>
#include <Zelq/Utils/SharedPointer.h>

#include <QAbstractListModel>
#include <QHash>
#include <QList>
#include <QPointer>

namespace Zelq {
namespace Contacts {
class Contacts;
class IContact;
} // namespace Contacts
namespace Controllers {
namespace Search {
class ContactSyncResult;
class SearchController;
} // namespace Search
} // namespace Controllers
namespace Databases {
class UserLocalData;
}
namespace Sessions {
class SessionManagerBase;
}
} // namespace Zelq

namespace Models {

// The "Transfer Calls to:" choices: no transfer, the numbers the user recently chose (most
// recent first, at most five added), and the entry of a new number. Stored in user setting
// 83 when the model goes.
class RecentNumbersModel : public QAbstractListModel
{
    Q_OBJECT
    Q_PROPERTY(int indexOfDoNotTransfer READ indexOfDoNotTransfer CONSTANT)
    Q_PROPERTY(int indexOfAddANumber READ indexOfAddANumber NOTIFY indexOfAddANumberChanged)
    Q_PROPERTY(int rowCount READ count NOTIFY rowCountChanged)
public:
    static constexpr int kMaxNumbers = 5;

    // prefixSource gives the prefixes that normalise numbers; any pointer may be null.
    RecentNumbersModel(Zelq::Databases::UserLocalData* userLocalData,
                       Zelq::Sessions::SessionManagerBase* prefixSource,
                       Zelq::Utils::SharedPointer<Zelq::Contacts::Contacts> contactManager,
                       Zelq::Controllers::Search::SearchController* searchController, QObject* parent = nullptr);
    ~RecentNumbersModel() override;

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QHash<int, QByteArray> roleNames() const override;

    int indexOfDoNotTransfer() const { return 0; }
    int indexOfAddANumber() const { return m_Numbers.size() + 1; }
    int count() const { return rowCount(); }

    Q_INVOKABLE void addNumber(const QString& name, const QString& number,
                               Zelq::Contacts::Properties::Key propertyType);
    Q_INVOKABLE QString contactPropertyToString(Zelq::Contacts::Properties::Key propertyType) const;
    Q_INVOKABLE QString getNumberFromIndex(int index) const;
    Q_INVOKABLE int getIndexOfNumber(const QString& number) const;

public slots:
    // Keeps the numbers for the next session; the main window calls it when the application
    // announces its close.
    void store();
    void addOwnPresenceTransferNumber(const QString& number);
    void onContactSychronizationDone();
    void onContactSychronizationError();

signals:
    void indexOfAddANumberChanged();
    void rowCountChanged();

private:
    struct PendingSync
    {
        QString number;
        QPointer<Zelq::Contacts::IContact> contact;
    };

    static int kindOf(Zelq::Contacts::Properties::Key propertyType);
    static QString kindText(int type);
    QString normalized(const QString& number) const;
    void insertFirst(const RecentNumber& entry);
    void removeEntry(int entry);
    void syncContact(Zelq::Contacts::IContact* contact, const QString& number);
    void completeNumber(const QString& number, Zelq::Contacts::IContact* contact);
    // Ends a look-up: completes the number and lets go of a contact made for it.
    void finishLookup(const QString& number, Zelq::Contacts::IContact* contact);
    static void releaseIfOwned(Zelq::Contacts::IContact* contact);
    PendingSync takePending(QObject* result);

    QList<RecentNumber> m_Numbers;
    QPointer<Zelq::Databases::UserLocalData> m_UserLocalData;
    QPointer<Zelq::Sessions::SessionManagerBase> m_PrefixSource;
    Zelq::Utils::SharedPointer<Zelq::Contacts::Contacts> m_ContactManager;
    QPointer<Zelq::Controllers::Search::SearchController> m_SearchController;
    // Each look-up waits for its own result, so overlapping look-ups cannot mix up numbers.
    QHash<QObject*, PendingSync> m_PendingSyncs;
};

} // namespace Models
