#pragma once

#include <QItemSelection>
#include <QList>
#include <QModelIndex>
#include <QObject>
#include <QPointer>
#include <QVariant>

class QAbstractItemModel;
class QItemSelectionModel;

namespace Utils {

// The selection of one QML list: turns clicks with their modifiers into selection changes
// and hands the selected rows back as the objects the rows carry.
class SelectionHandlerBase : public QObject
{
    Q_OBJECT
    Q_PROPERTY(int currentIndex READ getCurrentIndex WRITE setCurrentIndex NOTIFY currentIndexChanged)
    Q_PROPERTY(QList<QObject*> selection READ getSelection CONSTANT)
public:
    enum Roles { ItemTypeRole = 323, ModelItemRole = 332, ContactRole = 333 };

    SelectionHandlerBase(QAbstractItemModel* model, QItemSelectionModel* selectionModel,
                         QObject* parent = nullptr);

    Q_INVOKABLE virtual QString selectionAsString() const = 0;
    virtual int getObjectRole() const = 0;
    virtual bool isSelectable(const QModelIndex& index) const = 0;

    // modifiers: a Qt::KeyboardModifiers mask; 0 for plain selection.
    Q_INVOKABLE void select(int index, int modifiers);
    // Whether the row is selected, for the list to draw it so; re-read on selectionChanged.
    Q_INVOKABLE bool isRowSelected(int row) const;

    QItemSelectionModel* getSelectionModel() const { return m_SelectionModel; }
    QAbstractItemModel* getModel() const { return m_Model; }
    // Those of the most recent select(); a ctrl or shift click tells itself apart this way.
    Qt::KeyboardModifiers getLastSelectionModifiers() const;
    void selectFirstSelectable();
    int getCurrentIndex() const;
    void setCurrentIndex(int row);
    // The objects of the selected rows, in selection order, each once.
    QList<QObject*> getSelection() const;

public slots:
    void clearSelection();
    void selectByModelItem(const QVariant& value);
    void selectByContact(const QVariant& value);

signals:
    void currentIndexChanged();
    void selectionChanged(const QItemSelection& selected, const QItemSelection& deselected);

protected:
    void selectByRole(int role, const QVariant& value);

private:
    QPointer<QAbstractItemModel> m_Model;
    QPointer<QItemSelectionModel> m_SelectionModel;
    int m_LastModifiers = 0;
};

} // namespace Utils
