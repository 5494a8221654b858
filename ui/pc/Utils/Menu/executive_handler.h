#pragma once

#include <QList>
#include <QObject>
#include <QPair>
#include <QPointer>

class QAbstractItemModel;
class QModelIndex;

namespace Zelq {
namespace Contacts {
class IContact;
}
namespace Utils {
class PropertyNotifier;
}
} // namespace Zelq

namespace Utils {

class MenuActionStore;

namespace Menu {
class MenuItem;
class MenuModel;
} // namespace Menu

// One entry per executive of the user (the contact at role 333 of the executives model),
// in the model's order, in the section of the menu where it is made.
class ExecutiveHandlerBase : public QObject
{
    Q_OBJECT
public:
    ExecutiveHandlerBase(MenuActionStore* store, QAbstractItemModel* model, Menu::MenuModel* menu,
                         QObject* parent);

public slots:
    void onModelReset();

protected:
    // Makes the entry of an executive, not yet in the menu; null for none.
    virtual Menu::MenuItem* createMenuItem(Zelq::Contacts::IContact* contact) = 0;
    // Votes again after the entries changed.
    virtual void modelUpdated() = 0;

    MenuActionStore* getActionStore() const { return m_Store; }

    QPointer<MenuActionStore> m_Store;
    QPointer<QAbstractItemModel> m_Model;
    QPointer<Menu::MenuModel> m_Menu;
    // The section starts after this item (the menu's first row when null).
    QPointer<Menu::MenuItem> m_Anchor;
    QList<QPair<QPointer<Zelq::Contacts::IContact>, QPointer<Menu::MenuItem>>> m_Pairs;
};

// "Call As:" and one checkable entry per executive: the checked one is the executive the
// user's calls are made for. The menu reports the chosen entry (MenuModel::triggered).
class ExecutiveHandler : public ExecutiveHandlerBase
{
    Q_OBJECT
public:
    ExecutiveHandler(MenuActionStore* store, QAbstractItemModel* model,
                     Zelq::Utils::PropertyNotifier* execContactNotifier, Menu::MenuModel* menu, QObject* parent);
    ~ExecutiveHandler() override;

public slots:
    void onExecutiveContactChanged(QObject* contact);

protected:
    bool event(QEvent* event) override;
    Menu::MenuItem* createMenuItem(Zelq::Contacts::IContact* contact) override;
    void modelUpdated() override;

private:
    void setExecutiveLabelText();

    QPointer<Zelq::Utils::PropertyNotifier> m_ExecContactNotifier;
};

} // namespace Utils
