#pragma once

#include "Providers/menu_action_id.h"

#include <QHash>
#include <QObject>
#include <QPointer>

class QAction;

namespace Providers {

// The application's menu actions, one QAction per MenuActionId, alive for the whole run.
class MenuActionProvider : public QObject
{
    Q_OBJECT
public:
    // Always a new Windows-flavoured provider; never null.
    static MenuActionProvider* create(QObject* parent);
    ~MenuActionProvider() override;

    QAction* getAction(int id) const;
    QString getActionText(int id) const;

protected:
    explicit MenuActionProvider(QObject* parent);
    void addAction(int id, const QString& text);

private:
    QHash<int, QAction*> m_Actions;
};

} // namespace Providers
