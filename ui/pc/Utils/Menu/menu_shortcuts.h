#pragma once

#include <QAbstractListModel>
#include <QPointer>
#include <QSet>
#include <QVector>

class QTimer;

namespace Utils {
namespace Menu {
class MenuItem;
class MenuModel;

// The key sequences of a window's menus, one row per sequence, so that a view can bind one
// window shortcut to each. A row is usable while some entry with that sequence can be chosen
// in the window: the entry and every menu above it shown and enabled in the window's context,
// and the entry's shortcut meant for that context. Rows follow the menus as entries come, go
// and change; which entry a key chooses is looked up again when the key is pressed.
class MenuShortcuts : public QAbstractListModel
{
    Q_OBJECT
    Q_PROPERTY(Utils::Menu::MenuModel* menuModel READ getMenuModel WRITE setMenuModel NOTIFY menuModelChanged)
    Q_PROPERTY(int windowContext READ getWindowContext WRITE setWindowContext NOTIFY windowContextChanged)

public:
    enum Role { SequenceRole = Qt::UserRole + 1, UsableRole };

    explicit MenuShortcuts(QObject* parent = nullptr);
    ~MenuShortcuts() override;

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    MenuModel* getMenuModel() const;
    void setMenuModel(MenuModel* model);
    int getWindowContext() const;
    void setWindowContext(int context);

    // The first entry, in menu order, that the sequence chooses now; null when none can be
    // chosen.
    Q_INVOKABLE Utils::Menu::MenuItem* itemFor(const QString& sequence) const;

signals:
    void menuModelChanged();
    void windowContextChanged();

private:
    struct Row
    {
        QString sequence;
        bool usable = false;
    };

    void scheduleUpdate();
    void update();
    void watch(MenuModel* model);
    void watch(MenuItem* item);
    void unwatchAll();
    bool reachable(const MenuItem* item) const;
    bool shortcutApplies(const MenuItem* item) const;
    void collect(const MenuModel* model, bool reachableMenu, QVector<Row>& rows);
    MenuItem* find(const MenuModel* model, const QKeySequence& sequence) const;

    QPointer<MenuModel> m_MenuModel;
    unsigned m_WindowContext = 0;
    QVector<Row> m_Rows;
    QSet<QObject*> m_Watched;
    QTimer* m_UpdateTimer = nullptr;
};

} // namespace Menu
} // namespace Utils
