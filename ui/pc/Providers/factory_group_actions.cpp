// Contact-group commands: membership, renaming and removal.
#include "Providers/factory.h"

#include "Dialogs/message_window.h"
#include "Utils/Menu/menu_item.h"
#include "Utils/connect_check.h"
#include "Widgets/group_name_input.h"

#include <Kwo/Core/Logging/Logger.h>
#include <Zelq/Contacts/Contacts.h>
#include <Zelq/Contacts/IContact.h>
#include <Zelq/Contacts/IGroup.h>
#include <Zelq/Sessions/SessionManagerBase.h>
#include <Zelq/Setting/Settings.h>

#include <QAction>
#include <QPushButton>

namespace Providers {

namespace {
// Longest group name shown in full in the removal question, counted in QString characters.
const int kShownGroupNameLength = 30;
}

// Menu entries come in two kinds, QAction and MenuItem, and each keeps its data differently. Any
// other sender, or null, fails both casts and gives an invalid QVariant, which the callers take as
// a sign to do nothing.
QVariant Factory::getSenderData(QObject* sender)
{
    if (auto* action = qobject_cast<QAction*>(sender))
        return action->data();
    if (auto* item = qobject_cast<Utils::Menu::MenuItem*>(sender))
        return item->getData();
    return QVariant();
}

// The property holds either one number or a whole list: 42 becomes {42}, while a QList<int> is
// returned as it is. An object without the property yields an empty list, so loops over the result
// do nothing.
QList<int> Factory::getContactIdsFrom(QObject* object)
{
    GUARD_RETURN_VALUE(object, QList<int>());
    const QVariant ids = object->property("CONTACT_ID");
    if (ids.type() == QVariant::Int || ids.type() == QVariant::UInt || ids.type() == QVariant::LongLong)
        return {ids.toInt()};
    return ids.value<QList<int>>();
}

// The triggering entry supplies both halves: its data is the group id and its CONTACT_ID property
// names the contacts. sender() is only valid while a slot runs, so this has to be called directly
// from the two slots below, not deferred.
void Factory::changeGroupMembership(bool add)
{
    const QVariant data = getSenderData(sender());
    GUARD_RETURN(data.isValid());
    const int groupId = data.toInt();
    Zelq::Contacts::Contacts* manager = contactsManager();
    for (int id : getContactIdsFrom(sender())) {
        Zelq::Utils::SharedPointer<Zelq::Contacts::IContact> contact =
            manager ? manager->getContact(id) : Zelq::Utils::SharedPointer<Zelq::Contacts::IContact>();
        // A contact that can't be found is skipped, so the remaining ones are still changed.
        // Without a manager this applies to each id.
        if (!contact)
            continue;
        if (add)
            contact->addToGroup(groupId);
        else
            contact->removeFromGroup(groupId);
    }
}

void Factory::addToGroupTriggered() { changeGroupMembership(true); }

void Factory::removeFromGroupTriggered() { changeGroupMembership(false); }

void Factory::editGroupTriggered()
{
    const QVariant data = getSenderData(sender());
    Zelq::Contacts::Contacts* manager = contactsManager();
    if (!data.isValid() || !manager)
        return;
    // The entry carries only an id, so the group is looked up at the time of the click; one that
    // no longer exists ends the command quietly.
    Zelq::Utils::SharedPointer<Zelq::Contacts::IGroup> group = manager->getGroup(data.toInt());
    if (!group)
        return;
    auto* input = new Widgets::GroupNameInput(group->getName(), isWindowAlwaysOnTop(), nullptr);
    // The group object itself receives the new name. Qt removes the connection if that object is
    // destroyed while the input is open.
    CHECKED_CONNECT(input, &Widgets::GroupNameInput::accepted, group.Ptr(), &Zelq::Contacts::IGroup::setName);
    // The input must not outlive the session it renames in.
    QWidget* w = input;
    CHECKED_CONNECT(this, &QObject::destroyed, w, &QWidget::close);
    input->showAndActivate();
}

void Factory::removeGroupTriggered()
{
    const QVariant data = getSenderData(sender());
    Zelq::Contacts::Contacts* manager = contactsManager();
    if (!data.isValid() || !manager)
        return;
    Zelq::Utils::SharedPointer<Zelq::Contacts::IGroup> group = manager->getGroup(data.toInt());
    if (!group)
        return;
    const QString name = group->getName();
    // A name of 30 characters is shown whole; one of 31 is cut to its first 30 plus "...", which
    // makes 33.
    const QString shown =
        name.size() <= kShownGroupNameLength ? name : name.left(kShownGroupNameLength) + QStringLiteral("...");
    const Zelq::Setting::Settings settings(0, m_Session ? m_Session->userLocalData() : nullptr);
    // A missing value counts as true, so the user is asked until the setting is stored as false.
    if (!settings.value(Zelq::Setting::SettingKey(Zelq::Setting::UserKey::AskBeforeRemovingGroup), true)
             .toBool()) {
        manager->removeGroup(group->getId());
        return;
    }
    Dialogs::MessageWindow* dialog = Dialogs::MessageWindow::showQuestion(
        tr("Confirm Deletion"), tr("Are you sure you want to remove %1 group from your list?").arg(shown),
        isWindowAlwaysOnTop(), QDialogButtonBox::NoButton, false, false, nullptr);
    dialog->addButton(tr("Remove Group"), QDialogButtonBox::YesRole, true);
    dialog->addButton(tr("Cancel"), QDialogButtonBox::NoRole, false);
    // The answer arrives later in removeGroupAccepted, so the group id travels with the window. An
    // id, unlike a pointer, stays harmless if the group disappears in the meantime.
    dialog->setUserData(group->getId());
    CHECKED_CONNECT(dialog, &Dialogs::MessageWindow::messageAccepted, this, &Factory::removeGroupAccepted);
}

void Factory::removeGroupAccepted()
{
    auto* dialog = qobject_cast<Dialogs::MessageWindow*>(sender());
    Zelq::Contacts::Contacts* manager = contactsManager();
    if (!dialog || !manager)
        return;
    manager->removeGroup(dialog->getUserData().toInt());
}

} // namespace Providers
