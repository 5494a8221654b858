#pragma once

#include <QObject>
#include <QString>

namespace Zelq {
namespace Sessions {
class SessionManagerBase;
}
namespace Models {

// Contact-list helpers.
class Helper
{
    Q_GADGET
public:
    enum PrimarySortField {
        FirstName = 0,
        LastName = 1,
    };
    Q_ENUM(PrimarySortField)

    // The texts stored in user setting 2.
    static const QString FIRST_NAME;
    static const QString LAST_NAME;

    // Whether contacts sort by their Japanese reading; on for "ja".
    static bool furiganaSelected(const QString& language);
    // The session user's contact order (user setting 2); last name unless first name is set.
    static PrimarySortField getPrimarySortField(const Sessions::SessionManagerBase* session);
    static PrimarySortField primarySortFieldOf(const QString& settingText);
};

} // namespace Models
} // namespace Zelq
