#pragma once

#include <QAbstractListModel>
#include <QPointer>
#include <QString>
#include <QVector>

namespace Zelq {
namespace Sessions {
class SessionManagerBase;
}
} // namespace Zelq

namespace Models {

// The error and information banners of a window, newest last.
class ErrorInfoModel : public QAbstractListModel
{
    Q_OBJECT
    Q_PROPERTY(int count READ rowCount NOTIFY countChanged)
public:
    enum Roles { TextRole = Qt::UserRole + 1, IsErrorRole, IdRole };

    ErrorInfoModel(Zelq::Sessions::SessionManagerBase* session, int kind, QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QHash<int, QByteArray> roleNames() const override;

    // Adds a banner, or replaces the text of the banner with the same id.
    void setItem(int id, const QString& text, bool isError);
    Q_INVOKABLE void removeItem(int id);
    void clear();

signals:
    void countChanged();

private:
    struct Item
    {
        int id;
        QString text;
        bool isError;
    };
    int rowOf(int id) const;

    QPointer<Zelq::Sessions::SessionManagerBase> m_Session;
    int m_Kind;
    QVector<Item> m_Items;
};

} // namespace Models
