#pragma once

#include <Zelq/Models/Helper.h>

#include <QPointer>
#include <QSortFilterProxyModel>

namespace Zelq {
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

public slots:
    // Reads the session's sort field again and re-sorts when it changed.
    void updatePrimarySortField();

protected:
    bool lessThan(const QModelIndex& left, const QModelIndex& right) const override;

private:
    QString sortText(const QModelIndex& index) const;

    QPointer<Sessions::SessionManagerBase> m_Session;
    Utils::SettingsValueString* m_Setting = nullptr;
    Helper::PrimarySortField m_Field = Helper::LastName;
};

} // namespace Models
} // namespace Zelq
