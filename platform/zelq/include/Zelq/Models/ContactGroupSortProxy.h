#pragma once

#include <Zelq/Models/Helper.h>

#include <QBitArray>
#include <QPointer>
#include <QSortFilterProxyModel>
#include <QVector>

namespace Zelq {
namespace Contacts {
class ContactListModel;
}
namespace Sessions {
class SessionManagerBase;
}
namespace Utils {
class SettingsValueString;
}
namespace Models {

// Contacts in the order the user chose (first or last name), without regard to case; the
// filter's case sensitivity is the caller's (setFilterCaseSensitivity).
class ContactGroupSortProxy : public QSortFilterProxyModel
{
    Q_OBJECT
public:
    ContactGroupSortProxy(Sessions::SessionManagerBase* session, QObject* parent = nullptr);

    Helper::PrimarySortField getPrimarySortField() const { return m_Field; }
    void setSourceModel(QAbstractItemModel* model) override;

    // Keeps the rows whose text (filter role and column) holds the text as it is typed, in
    // the filter's case sensitivity; an empty text keeps every row.
    void setFilterText(const QString& text);
    QString filterText() const { return m_FilterText; }

public slots:
    // Reads the session's sort field again and re-sorts when it changed.
    void updatePrimarySortField();

protected:
    bool lessThan(const QModelIndex& left, const QModelIndex& right) const override;
    bool filterAcceptsRow(int sourceRow, const QModelIndex& sourceParent) const override;

private:
    bool showsFilterText(int sourceRow, const QModelIndex& sourceParent) const;
    // The text of a top-level source row to sort by, case-folded, kept until forgotten; the
    // cache must already reach the row (reserveRows).
    const QString& rowSortText(const QModelIndex& index) const;
    void reserveRows(int row) const;
    QString makeSortText(const QModelIndex& index) const;
    // Drops the remembered texts of the source's top-level rows first to last, or all of them.
    void forgetRows(int first, int last);
    void forgetAll();

    // Each top-level source row's sort text, made once: a sort of many contacts compares each
    // one often.
    mutable QVector<QString> m_SortTexts;
    mutable QBitArray m_Known;

    // The source when it is the contact list, whose rows' names are read from the contact.
    QPointer<Contacts::ContactListModel> m_List;
    QString m_FilterText;
    QPointer<Sessions::SessionManagerBase> m_Session;
    Utils::SettingsValueString* m_Setting = nullptr;
    Helper::PrimarySortField m_Field = Helper::LastName;
};

} // namespace Models
} // namespace Zelq
