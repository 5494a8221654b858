#pragma once

#include <QSortFilterProxyModel>

namespace Zelq {
namespace Models {

// The conversations of the active list. In single-click mode a conversation that is only a
// chat lives in its tab and is hidden here, unless it is a personal-room conversation and
// those are to be shown. Sorted by age (column 0 descending puts the newest first).
class ActiveCommsFilter : public QSortFilterProxyModel
{
    Q_OBJECT
public:
    explicit ActiveCommsFilter(bool singleClickMode, QObject* parent = nullptr);

    bool isSingleClickMode() const { return m_SingleClickMode; }
    bool showsChatOnlyMyRoomSessions() const { return m_ShowChatOnlyMyRoom; }

public slots:
    void setSingleClickMode(bool singleClickMode);
    void setShowChatOnlyMyRoomSessions(bool show);

protected:
    bool filterAcceptsRow(int sourceRow, const QModelIndex& sourceParent) const override;
    bool lessThan(const QModelIndex& left, const QModelIndex& right) const override;

private:
    bool m_SingleClickMode;
    bool m_ShowChatOnlyMyRoom = false;
};

} // namespace Models
} // namespace Zelq
