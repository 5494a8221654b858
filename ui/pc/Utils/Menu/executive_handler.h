#pragma once

#include <QList>
#include <QModelIndex>
#include <QObject>
#include <QPair>
#include <QPointer>

class QAbstractItemModel;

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
// following the model's rows; the subclass makes and places the entries.
class ExecutiveHandlerBase : public QObject
{
    Q_OBJECT
public:
    ExecutiveHandlerBase(MenuActionStore* store, QAbstractItemModel* model, Menu::MenuModel* menu,
                         QObject* parent);

public slots:
    void onRowsInserted(const QModelIndex& parent, int start, int end);
    void onRowsRemoved(const QModelIndex& parent, int start, int end);
    virtual void onModelReset();

protected:
    // Makes and places the entry of the executive at row of the model; null for none.
    virtual Menu::MenuItem* createMenuItem(Zelq::Contacts::IContact* contact, int row) = 0;
    // Votes again after the entries changed.
    virtual void modelUpdated() = 0;

    MenuActionStore* getActionStore() const { return m_Store; }
    // The rows that have an entry.
    int entryCount() const;

    QPointer<MenuActionStore> m_Store;
    QPointer<QAbstractItemModel> m_Model;
    QPointer<Menu::MenuModel> m_Menu;
    // (contact, entry) in the model's row order, one per row; both guarded, as the model may
    // lose a contact and the menu an entry first.
    QList<QPair<QPointer<QObject>, QPointer<Menu::MenuItem>>> m_Pairs;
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
    void onModelReset() override;
    void onExecutiveContactChanged(QObject* contact);
    void onContactIdChanged();

protected:
    bool event(QEvent* event) override;
    Menu::MenuItem* createMenuItem(Zelq::Contacts::IContact* contact, int row) override;
    void modelUpdated() override;

private:
    void setExecutiveLabelText();

    QPointer<Zelq::Utils::PropertyNotifier> m_ExecContactNotifier;
};

} // namespace Utils
