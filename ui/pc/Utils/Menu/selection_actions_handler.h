#pragma once

#include "Utils/Menu/contact_actions_handler.h"

#include <QList>
#include <QPointer>
#include <QSharedPointer>
#include <QString>

namespace Zelq {
namespace Actions {
class SourceComposite;
}
namespace Utils {
class PropertyNotifier;
}
} // namespace Zelq

namespace Utils {

// The contact actions of the main window's selected contacts, with the selection named in
// the section's heading. The source follows the active window.
class SelectionActionsHandler : public ContactActionsHandler
{
    Q_OBJECT
    Q_PROPERTY(QString selectionAsString READ selectionAsString NOTIFY selectionAsStringChanged)
public:
    static SelectionActionsHandler* create(MenuActionStore* store, const MenuBarLayout& layout, QObject* parent);

    // "No contact(s) selected", one name, "%1 and %2", "%1 and %2 others", or the room.
    QString selectionAsString() const;

public slots:
    // The main window offers its selected contacts; other windows offer none. A message
    // box leaves the section as it is.
    void onWindowChanged(const QObject* window);

signals:
    void selectionAsStringChanged();

protected:
    bool event(QEvent* event) override;
    void setUpMenuItems(bool groupsOnly) override;
    bool handleContext(const SourceContext& context) override;

private:
    SelectionActionsHandler(MenuActionStore* store, const MenuBarLayout& layout, QObject* parent);
    void bindHeading();

    QPointer<Zelq::Actions::SourceComposite> m_ActiveCommsSource;
    // One per contact of the sources, each with the "context" kind of its source.
    QList<QSharedPointer<Zelq::Utils::PropertyNotifier>> m_NameWatchers;
};

} // namespace Utils
