#pragma once

#include "Utils/Menu/menu_action_store.h"
#include "Utils/Menu/menu_bar_layout.h"
#include "Utils/Menu/menu_model.h"

#include <Kwo/Core/Logging/TraceScope.h>

namespace Utils {

class MenuHandler;

// The menu bar of one window: a store that also owns the window's layout and the menu
// model built from it. Owned by that window or conversation state (its QObject parent).
class MenuBarHandler : public MenuActionStore
{
    Q_OBJECT
    Q_PROPERTY(Utils::Menu::MenuModel* menuModel READ getMenuModel NOTIFY menuModelChanged)
    Q_PROPERTY(unsigned windowContext READ getWindowContext CONSTANT)
public:
    // The main window's bar: the menu handler gives the menu actions, session, factory and
    // the edit actions.
    MenuBarHandler(const MenuBarLayout& layout, MenuHandler* menuHandler, QObject* parent);
    // A conversation's bar; the window that shows the conversation may change (setWindow).
    MenuBarHandler(const MenuBarLayout& layout, Zelq::Sessions::SessionManagerBase* sessionManager,
                   Providers::MenuActionProvider* menuActionProvider, Providers::Factory* factory,
                   Actions::CommunicationsWindowMenuActions* commsWindowMenuActions,
                   Actions::ParticipantMenuActions* participantMenuActions,
                   QObject* textFieldActionsHandler, QObject* window, QObject* parent);
    // The sign-in windows' bar, and the voicemail section inside a menu.
    MenuBarHandler(const MenuBarLayout& layout, Providers::MenuActionProvider* menuActionProvider,
                   QObject* textFieldActionsHandler, QObject* parent);
    ~MenuBarHandler() override;

    Menu::MenuModel* getMenuModel() const;
    unsigned getWindowContext() const;
    const MenuBarLayout& getLayout() const { return m_Layout; }

    // At most maxLength characters (less the reserve, but never below half of maxLength);
    // a longer text is cut and ends in an ellipsis.
    static QString elideText(const QString& text, int maxLength, int reserve);

    // Builds the bar once; with a model, fills that model with the layout's entries.
    void createActions(Menu::MenuModel* model = nullptr);

public slots:
    void setWindow(QObject* window);

signals:
    void menuModelChanged();

private:
    Kwo::Core::Logging::CTraceClassScope m_TraceScope;
    Menu::MenuModel* m_MenuModel = nullptr;
    MenuBarLayout m_Layout;
    // A destroyed window has already nulled m_Window when its destroyed() arrives.
    bool m_HasWindow = false;
};

} // namespace Utils
