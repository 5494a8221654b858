#pragma once

#include "Utils/Menu/contact_actions_handler.h"

#include <QString>

namespace Utils {

// The contact actions of the main window's selected contacts, with the selection named in
// the section's heading. The source follows the active window.
class SelectionActionsHandler : public ContactActionsHandler
{
    Q_OBJECT
    Q_PROPERTY(QString selectionAsString READ selectionAsString NOTIFY selectionAsStringChanged)
public:
    static SelectionActionsHandler* create(MenuActionStore* store, const MenuBarLayout& layout, QObject* parent);

    // "No contact(s) selected", one name, "%1 and %2" or "%1 and %2 others".
    QString selectionAsString() const;

public slots:
    // The main window offers its selected contacts; other windows offer none. A message
    // box leaves the section as it is.
    void onWindowChanged(const QObject* window);

signals:
    void selectionAsStringChanged();

protected:
    bool event(QEvent* event) override;
    void setUpMenuItems() override;

private:
    SelectionActionsHandler(MenuActionStore* store, const MenuBarLayout& layout, QObject* parent);
    void updateHeading();
};

} // namespace Utils
