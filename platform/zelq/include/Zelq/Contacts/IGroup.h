#pragma once

#include <Zelq/Actions/Source.h>
#include <Zelq/Utils/SharedPointer.h>

#include <QObject>
#include <QString>

namespace Zelq {
namespace Contacts {

class Contacts;

// One contact group of the list, the source of its menu's actions. The built-in groups keep
// their fixed ids.
class IGroup : public Actions::Source
{
    Q_OBJECT
    Q_PROPERTY(QString name READ getName WRITE setName NOTIFY nameChanged)
    Q_PROPERTY(bool searching READ isSearching WRITE setSearching NOTIFY searchingChanged)
    Q_PROPERTY(int itemCount READ itemCount NOTIFY itemsChanged)
    Q_PROPERTY(int unFilteredItemCount READ unFilteredItemCount NOTIFY itemsChanged)
    Q_PROPERTY(bool canFetchMore READ canFetchMore NOTIFY itemsChanged)
    Q_PROPERTY(bool isExpanded READ isExpanded NOTIFY itemsChanged)
    Q_PROPERTY(int contactCount READ contactCount NOTIFY itemsChanged)
    Q_PROPERTY(bool isFavoriteGroup READ isFavoriteGroup CONSTANT)
public:
    enum BuiltInId { MyContacts = 0xFFFFF3, Favorites = 0xFFFFF4, Pending = 0xFFFFF5, Joined = 0xFFFFF6 };
    static constexpr int KMyContactsId = MyContacts;
    static constexpr int KFavoritesId = Favorites;

    IGroup(int id, const QString& name, Contacts* contacts);

    QList<Actions::ActionData> getActions() override { return {}; }
    Type getSourceType() const override { return ContactComposite; }

    int getId() const { return m_Id; }
    QString getName() const { return m_Name; }
    bool isBuiltIn() const { return m_Id == KMyContactsId || m_Id == KFavoritesId; }
    // The place in the list's order of user groups; -1 for a built-in group.
    int getPosition() const;
    // The group's place among the other groups of its list; lower comes first
    // (qValueChanged). A group of the contact list takes its position.
    virtual int getQValue() const { return getPosition(); }
    // A search is filling the group's rows.
    bool isSearching() const { return m_Searching; }
    // The view shows the group's rows rather than only its heading.
    bool isOpen() const { return m_Open; }

    // The rows the group shows, and how many there would be without a row limit; a group
    // of the contact list shows none of its own.
    virtual int itemCount() const { return 0; }
    virtual int unFilteredItemCount() const { return itemCount(); }
    // A row limit leaves rows out (fetchMore shows them), or was lifted (reset restores it).
    virtual bool canFetchMore() const { return false; }
    virtual bool isExpanded() const { return false; }
    // The shown rows that are contacts.
    virtual int contactCount() const { return 0; }
    bool isFavoriteGroup() const { return m_Id == KFavoritesId; }

    Q_INVOKABLE virtual void fetchMore() {}
    Q_INVOKABLE virtual void reset() {}

public slots:
    // Renaming is recorded as "group.setName".
    void setName(const QString& name);
    void moveFirst();
    void moveUp();
    void moveDown();
    void moveLast();
    void setSearching(bool searching);
    void setOpen(bool open) { m_Open = open; }

signals:
    void nameChanged();
    void qValueChanged();
    void searchingChanged(bool searching);
    // The counts, canFetchMore or isExpanded may have changed.
    void itemsChanged();

private:
    int m_Id;
    QString m_Name;
    Contacts* m_Contacts;
    bool m_Searching = false;
    bool m_Open = true;
};

using GroupPtr = Utils::SharedPointer<IGroup>;

} // namespace Contacts
} // namespace Zelq
