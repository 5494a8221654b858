#pragma once

#include <QObject>
#include <QString>

namespace Zelq {
namespace Contacts {

// One contact group; the built-in ones have fixed identifiers.
class IGroup : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QString name READ getName WRITE setName NOTIFY nameChanged)
public:
    enum BuiltInId { MyContacts = 0xFFFFF3, Favorites = 0xFFFFF4, Pending = 0xFFFFF5, Joined = 0xFFFFF6 };

    explicit IGroup(int id = -1, QObject* parent = nullptr);

    int getId() const { return m_Id; }
    QString getName() const { return m_Name; }
    void setName(const QString& name);

signals:
    void nameChanged();

private:
    int m_Id;
    QString m_Name;
};

} // namespace Contacts
} // namespace Zelq
