#pragma once

#include <QObject>
#include <QString>

namespace Zelq {
namespace Databases {

// Handle of one user's local store (users/<sha256(user name)>/ below the data path).
class UserLocalData : public QObject
{
    Q_OBJECT
public:
    explicit UserLocalData(const QString& userName = QString(), QObject* parent = nullptr);

    QString getUserName() const;

private:
    QString m_UserName;
};

} // namespace Databases
} // namespace Zelq
