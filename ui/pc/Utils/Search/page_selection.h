#pragma once

#include <QObject>
#include <QPointer>

class QAbstractItemModel;
class QItemSelectionModel;

namespace Utils {
namespace Search {

// The selection of a result page, and the role under which its rows carry their objects
// (350 history entries, 333 contacts).
class PageSelection : public QObject
{
    Q_OBJECT
public:
    PageSelection(QAbstractItemModel* model, int objectRole, QObject* parent = nullptr);

    int getObjectRole() const { return m_ObjectRole; }
    QItemSelectionModel* getSelectionModel() const { return m_SelectionModel; }

public slots:
    void clearSelection();

signals:
    void selectionChanged();

private:
    int m_ObjectRole;
    QItemSelectionModel* m_SelectionModel;
};

} // namespace Search
} // namespace Utils
