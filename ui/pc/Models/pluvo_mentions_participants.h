#pragma once

#include <QSortFilterProxyModel>
#include <QString>

namespace Models {

// The participants a cloud chat input offers to mention: those with a name part that starts
// with the typed word (taken literally, letter case aside); all of them for an empty word.
// pluvoParticipantRole tells the entry that mentions everybody from the people.
class PluvoMentionsParticipants : public QSortFilterProxyModel
{
    Q_OBJECT
    Q_PROPERTY(int count READ rowCount NOTIFY countChanged)
public:
    enum Roles { ItemTypeRole = 323, ContactOnDemandRole = 339, PluvoParticipantRole = 341 };
    static constexpr int kParticipantItemType = 3;

    explicit PluvoMentionsParticipants(QObject* parent = nullptr);

    void setFilterWord(const QString& word);
    QString getFilterWord() const { return m_Word; }

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QHash<int, QByteArray> roleNames() const override;

signals:
    void countChanged();

protected:
    bool filterAcceptsRow(int sourceRow, const QModelIndex& sourceParent) const override;

private:
    QString m_Word;
};

} // namespace Models
