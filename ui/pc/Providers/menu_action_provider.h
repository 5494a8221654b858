#pragma once

#include "Providers/menu_action_id.h"

#include <Zelq/Actions/Action.h>
#include <Zelq/Actions/Source.h>

#include <QList>
#include <QMap>
#include <QPointer>
#include <QString>

class QAction;
class QMenu;
class QWidget;

namespace Zelq {
namespace Actions {
class ActionsProviderFactory;
class EmailEnabler;
class Provider;
} // namespace Actions
namespace Sessions {
class SessionManagerBase;
}
} // namespace Zelq

namespace Providers {

// The application's own menu commands, one QAction per MenuActionId, alive for the whole
// run and shared by every menu. Also the core action source that links the commands that
// have a core action.
class MenuActionProvider : public Zelq::Actions::Source
{
    Q_OBJECT
public:
    // Always a new Windows-flavoured provider; never null.
    static MenuActionProvider* create(QObject* parent);
    ~MenuActionProvider() override;

    QList<Zelq::Actions::ActionData> getActions() override;
    Zelq::Actions::Source::Type getSourceType() const override;

    virtual void setSignedIn(bool signedIn);
    // At every language change: texts and the sort commands' visibility.
    virtual void retranslate();
    // A menu of all commands that deletes itself once hidden.
    virtual QMenu* getActionsMenu() = 0;
    // The same commands in a menu that its caller owns.
    virtual QMenu* getPersistentActionsMenu() = 0;
    virtual QMenu* getExtraMenu();

    // Null for a value without action.
    QAction* getAction(int id) const;
    // Empty, with a logged line, for a value without action.
    QString getActionText(int id) const;

    // Fills menu (or a new "Sort Contacts" menu under parent when menu is null) with the sort
    // and contact-list display commands, checked from the user's settings.
    QMenu* getSortContactsMenuItems(QMenu* menu, QWidget* parent);
    // Pull and both retrieve commands, the latter in parkMenu (or a new sub-menu) when both
    // are visible; then a separator.
    void addCallPullAndParkActions(QMenu* menu, QMenu* parkMenu);

    // The four session calls, in this order, once per signed-in session.
    void updateSessionActions(Zelq::Sessions::SessionManagerBase* session);
    void updateContactActions(Zelq::Sessions::SessionManagerBase* session);
    void setActionsProviderFactory(Zelq::Actions::ActionsProviderFactory* factory);

signals:
    void crosslaunchActivationChanged(bool active);

public slots:
    void usePluvoMeetingPlatformUrlChanged(const QString& url);
    void meetingPlatformChanged();
    void invitationReady(const QString& room, const QString& invitation);
    void enableGuestActions(bool enabled);
    void showCallCenterAction(bool assigned);
    void contactSortByFirstNameTriggered();
    void contactSortByLastNameTriggered();

protected:
    explicit MenuActionProvider(QObject* parent);

private:
    void updateActionTexts();
    void updateSortActions();
    void storePrimarySortField(int field);
    void setActionVisible(int id, bool visible);
    void setActionEnabled(int id, bool enabled);
    bool isMailAppAvailable() const;

    QMap<int, QAction*> m_Actions;
    QPointer<Zelq::Actions::Provider> m_CoreProvider;
    QList<Zelq::Actions::Action::Id> m_AcceptedActions;
    // Owned by a session's factory; guarded because the factory ends with the session.
    QPointer<Zelq::Actions::EmailEnabler> m_EmailEnabler;
    // Guarded: the session is gone once it closes, and then is no longer used.
    QPointer<Zelq::Sessions::SessionManagerBase> m_Session;
    // With a guest handler: whether it has offered its link since the session started.
    bool m_GuestActionsEnabled = false;
};

} // namespace Providers
