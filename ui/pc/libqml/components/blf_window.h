#pragma once

#include "libqml/window/window.h"

#include <Zelq/Models/Helper.h>

#include <QPointer>
#include <QRect>

class QAbstractItemModel;
class QSortFilterProxyModel;

namespace Zelq {
namespace Sessions {
class SessionManagerBase;
}
} // namespace Zelq

namespace Providers {
class Factory;
}

namespace Utils {
class CommunicationsWindowManager;
class MenuHandler;
} // namespace Utils

namespace QML {

// The "Team Telephony" window: the monitored colleagues' lines, kept beside the main window
// by its owner, which also deletes it.
class BlfWindow : public Window
{
    Q_OBJECT
    Q_PROPERTY(QAbstractItemModel* blfContactsModel READ getContactsModel CONSTANT)
    Q_PROPERTY(QObject* menuHandler READ getMenuHandler CONSTANT)
    Q_PROPERTY(bool transferAllowed READ isTransferAllowed CONSTANT)

public:
    // teamAlwaysOnTop: user setting 25; transferAllowed: configuration value 113.
    BlfWindow(QAbstractItemModel* contactsModel, Zelq::Sessions::SessionManagerBase* session,
              Utils::MenuHandler* menuHandler, Providers::Factory* factory,
              Utils::CommunicationsWindowManager* commsWindowManager, bool teamAlwaysOnTop,
              bool transferAllowed, QWindow* parent = nullptr);
    ~BlfWindow() override;

    QAbstractItemModel* getContactsModel() const;
    QObject* getMenuHandler() const;
    bool isTransferAllowed() const { return m_TransferAllowed; }
    Zelq::Models::Helper::PrimarySortField primarySortField() const { return m_SortField; }

    // Right of the rectangle, or left of it when the right side would leave its screen.
    void positionNextTo(const QRect& frame);
    // User setting 21 decides whether the window shows.
    void updateSettings();

public slots:
    void changePrimarySortField(Zelq::Models::Helper::PrimarySortField field);

private:
    QPointer<Zelq::Sessions::SessionManagerBase> m_Session;
    QPointer<Utils::MenuHandler> m_MenuHandler;
    QPointer<Providers::Factory> m_Factory;
    Utils::CommunicationsWindowManager* m_CommsWindowManager;
    QSortFilterProxyModel* m_Sorted;
    bool m_TransferAllowed;
    Zelq::Models::Helper::PrimarySortField m_SortField;
};

} // namespace QML
