#pragma once

#include <QAbstractListModel>
#include <QList>
#include <QPointer>
#include <QSharedPointer>
#include <QString>

namespace Zelq {
namespace Databases {
class UserLocalData;
}
}

namespace Utils {
namespace Search {

// One remembered search text.
class RecentSearch : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QString text READ getText CONSTANT)
public:
    explicit RecentSearch(const QString& text);

    QString getText() const { return m_Text; }

private:
    QString m_Text;
};

// The last texts searched, newest first, kept in a user setting between runs. The rows are
// a group of a search result list, so they answer that list's roles.
class RecentSearhesModel : public QAbstractListModel
{
    Q_OBJECT
public:
    static constexpr int sMaxSearchesCount = 5;

    explicit RecentSearhesModel(Zelq::Databases::UserLocalData* userLocalData, QObject* parent = nullptr);
    ~RecentSearhesModel() override;

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;

public slots:
    void addSearch(const QString& text);
    void clear();

private:
    void load();
    // False when there were no rows.
    bool removeAllRows();
    void save() const;

    QPointer<Zelq::Databases::UserLocalData> m_UserLocalData;
    QList<QSharedPointer<RecentSearch>> m_RecentSearchList;
};

} // namespace Search
} // namespace Utils
