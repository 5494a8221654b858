/*
 * Declares a window over a model of monitored contacts that offers QML call pick-up, resizing and
 * the text for a ringing line. It plugs into Window by overriding the hooks for closing, minimum
 * size, size adjustment and events. Objects that may disappear during the window's life are held
 * in QPointers, which turn null on deletion, while the remaining pointers are raw and start null.
 */
#pragma once

#include "libqml/window/window.h"

#include <Zelq/Models/Helper.h>

#include <QPointer>
#include <QRect>

class QAbstractItemModel;
class QItemSelectionModel;

namespace Zelq {
namespace Actions {
class ActionData;
class Provider;
class Source;
} // namespace Actions
namespace Contacts {
class IContact;
}
namespace Models {
class BlfContactsSort;
class SelectionHandler;
} // namespace Models
namespace Sessions {
class SessionManagerBase;
}
namespace Utils {
class SettingsValueBool;
}
} // namespace Zelq

namespace Providers {
class Factory;
}

namespace Dialogs {
class TeamTelephonyCloseDialog;
}

namespace Utils {
class BlfCallAlertHandler;
class BlfContactsDragDropHandler;
class BlfSelectionHandler;
class CommunicationsWindowManager;
class MenuHandler;
} // namespace Utils

namespace QML {

// The "Team Telephony" window: the monitored colleagues' lines with their states, pick-up of a
// ringing line, transfer by drag and drop, and alerts while a line rings. Closing only hides it;
// the session's shutdown deletes it.
class BlfWindow : public Window
{
    Q_OBJECT
    Q_PROPERTY(QObject* menuHandler READ getMenuHandler CONSTANT)
    Q_PROPERTY(bool allowPickup READ isPickupAllowed CONSTANT)
    Q_PROPERTY(bool bringToFrontWhenLineRings READ bringToFrontWhenLineRings CONSTANT)
    Q_PROPERTY(QString ringingAccessibleText READ getRingingAccessibleText NOTIFY ringingStateChanged)

public:
    // alwaysOnTop: user setting 25; transferAllowed: configuration key 113.
    BlfWindow(QAbstractItemModel* blfContactsModel, Zelq::Sessions::SessionManagerBase* session,
              Utils::MenuHandler* menuHandler, Providers::Factory* factory,
              Utils::CommunicationsWindowManager* commsWindowManager, bool alwaysOnTop, bool transferAllowed,
              QWindow* parent = nullptr);
    ~BlfWindow() override;

    // Converting the handler to QObject needs its full class, which is only declared here, so the
    // body cannot be inline.
    QObject* getMenuHandler() const;
    // Announced as CONSTANT, so QML bindings do not follow later changes: m_AllowPickup, false by
    // default, needs its final value before the view reads it.
    bool isPickupAllowed() const { return m_AllowPickup; }
    bool bringToFrontWhenLineRings() const;
    // Bindings refresh this text on ringingStateChanged alone, so whatever alters the text must
    // also emit that signal.
    QString getRingingAccessibleText() const;
    Zelq::Models::Helper::PrimarySortField primarySortField() const;

    // Beside the rectangle (the main window's frame).
    void positionNextTo(const QRect& rect);
    // Re-reads the alert settings, then shows or hides the window by user setting 21.
    void updateSettings();

    Q_INVOKABLE void resizeWindow();
    // QML may pass any object or null as contact, since the signature does not narrow it; with one
    // argument sipCall is true.
    Q_INVOKABLE void pickupBlfCall(QObject* contact, bool sipCall = true);
    Q_INVOKABLE QString getBlfAlertedContactTooltip(int blfContactId) const;

    bool handleClose() override;
    QSize computeMinimumSize() const override;

signals:
    // A signal in spite of its imperative name: emitting it runs whatever is connected and does no
    // work by itself.
    void updateCallAlertSettings();
    void ringingStateChanged();

public slots:
    void changePrimarySortField(Zelq::Models::Helper::PrimarySortField field);
    void onAlertWindow(bool alert);
    // Both arguments are non-const references, which Qt cannot copy into a queued call, so this
    // slot has to be connected directly.
    void onActionTriggered(Zelq::Actions::ActionData& data, Zelq::Actions::Source& source);
    void hideWindow();
    void repositionOnDesktopResized();
    void onRowsInserted();
    void showWindowSettingChanged(bool on);
    void onSyncDone();

protected:
    bool event(QEvent* event) override;

protected slots:
    void adjustSizes() override;

private:
    void syncContact(Zelq::Contacts::IContact* contact);
    void onAboutToShutdown();
    void followScreens();
    bool userSetting(int key, bool defaultValue) const;
    // These share their names with the BlfPlacement functions, which take the rectangles as
    // arguments and must be called with their namespace in front.
    int keptX() const;
    int keptY() const;

    QPointer<Zelq::Sessions::SessionManagerBase> m_SessionMgr;
    QPointer<Utils::MenuHandler> m_MenuHandler;
    Zelq::Actions::Provider* m_ActionsProvider = nullptr;
    bool m_AllowPickup = false;
    QPointer<QAbstractItemModel> m_BlfContactsModel;
    // Unlike the QPointers, these raw pointers do not notice a deletion: they are valid only as
    // long as the objects' owner keeps them.
    Zelq::Models::BlfContactsSort* m_SortModel = nullptr;
    Zelq::Models::SelectionHandler* m_SelectionHelper = nullptr;
    QItemSelectionModel* m_SelectionModel = nullptr;
    Utils::BlfSelectionHandler* m_BlfSelectionHandler = nullptr;
    Utils::BlfContactsDragDropHandler* m_DragDropHandler = nullptr;
    Utils::BlfCallAlertHandler* m_BlfCallAlertHandler = nullptr;
    // Becomes null by itself once the dialog is deleted, so a null test tells whether one still
    // exists.
    QPointer<Dialogs::TeamTelephonyCloseDialog> m_CloseWindowDialog;
    Zelq::Utils::SettingsValueBool* m_ShowWindowValue = nullptr;
    Zelq::Utils::SettingsValueBool* m_AlwaysOnTopValue = nullptr;
    bool m_ShuttingDown = false;
};

} // namespace QML
