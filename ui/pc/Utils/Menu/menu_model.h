#pragma once

#include <QAbstractListModel>
#include <QList>

class QMenu;
class QTimer;

namespace Utils {
class AggregationVoter;

namespace Menu {
class MenuItem;

// The list model behind every menu. Items are held, not owned: the model deletes an item
// only when it is the item's parent and the item leaves the list.
class MenuModel : public QAbstractListModel
{
    Q_OBJECT
    Q_PROPERTY(int count READ getCount NOTIFY countChanged)

public:
    enum Role { MenuItemRole = Qt::UserRole + 1 };

    MenuModel(QObject* parent, unsigned windowContext);
    ~MenuModel() override;

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& modelIndex, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    unsigned getWindowContext() const;
    int getCount() const;

    MenuItem* createMenuItem(const QString& text);
    // A row below 0 or past the end appends.
    MenuItem* addMenuItem(MenuItem* item, int row = -1);
    MenuItem* addSeparator(int row = -1);
    MenuItem* addTextItem(const QString& text, int row = -1);
    void removeMenuItem(int index);
    void removeMenuItem(MenuItem* item);
    void moveItem(int fromIndex, int toIndex);
    void moveItem(MenuItem* item, int toIndex);
    void clear();

    Q_INVOKABLE Utils::Menu::MenuItem* getItemAt(int index) const;
    const QList<MenuItem*>& getItems() const;
    int indexOf(MenuItem* item) const;
    int indexOfLayoutItemType(int type, int from = 0) const;
    // Separators and text labels do not count, unless textCounts is set.
    bool isEmpty(bool textCounts) const;
    AggregationVoter* getVoter() const;

    static MenuModel* createModelFromQMenu(QMenu* menu, QObject* parent);

signals:
    void countChanged(int count);
    void triggered(Utils::Menu::MenuItem* item);

private slots:
    void onMenuItemDestroyed();
    void onMenuItemTriggered(bool checked);
    void onMenuMenuItemTriggered(Utils::Menu::MenuItem* item);
    void onCheckItems(bool);
    void onItemVisibleChanged(bool visible);
    void updateSeparatorVisibility();

private:
    void removeRow(int row, bool cutOff);
    void takeItem(int row, bool cutOff);

    unsigned m_WindowContext;
    QList<MenuItem*> m_Items;
    AggregationVoter* m_Voter = nullptr;
    QTimer* m_DelayedSeparatorUpdateTimer = nullptr;
};

} // namespace Menu
} // namespace Utils
