// Entries of the history menus and the menus of the left pane's history buttons.
#include "Utils/menu_handler.h"

#include "Utils/connect_check.h"

#include <Zelq/Actions/ContactSourceComposite.h>
#include <Zelq/Actions/Provider.h>
#include <Zelq/Configuration/Config.h>
#include <Zelq/Configuration/ConfigKey.h>
#include <Zelq/Models/TimelineEntry.h>
#include <Zelq/Models/TimelineEntryVoiceMail.h>

#include <QAction>
#include <QMenu>

namespace Utils {

using Zelq::Configuration::configFlag;

namespace {
using Zelq::Models::TimelineEntry;
using Zelq::Models::TimelineEntryVoiceMail;

// Both the class and the reported type must say voicemail: an object of the class with another
// type gives null, and so does a null source.
TimelineEntryVoiceMail* asVoiceMail(QObject* source)
{
    auto* voiceMail = qobject_cast<TimelineEntryVoiceMail*>(source);
    return voiceMail && voiceMail->getType() == TimelineEntry::VoiceMail ? voiceMail : nullptr;
}
} // namespace

// The blocks build on each other: the voicemail entries go in first, Mark as Viewed is then placed
// by index, and a separator closes the block. In an empty menu one new voicemail gives Play, Mark
// as Viewed, Save As..., Delete and the separator.
void MenuHandler::addCustomTimeLineActionsToMenu(Zelq::Actions::Provider* provider, QMenu* menu, bool newComms,
                                                 QAction* before)
{
    // A null provider and a source of another kind both end as a null selection, so the one test
    // below covers them.
    auto* selection = qobject_cast<Zelq::Actions::ContactSourceComposite*>(
        provider ? provider->getActionSource() : nullptr);
    if (!selection || !menu)
        return;
    const QList<QObject*> sources = selection->getSources();
    if (sources.isEmpty())
        return;

    // The first entry decides what the whole selection offers.
    TimelineEntryVoiceMail* first = asVoiceMail(sources.first());
    const bool voiceMails = first != nullptr;
    const bool several = sources.size() > 1;

    if (voiceMails && !several) {
        QList<QAction*> entries;
        // What the entry can do as the menu is built; the menu does not follow it.
        if (first->getMediaKind() == TimelineEntry::Fax) {
            QAction* open = new QAction(tr("Open"), menu);
            // Queued, so the fax opens from the event loop and not inside the triggered signal.
            CHECKED_CONNECT(open, &QAction::triggered, first, &TimelineEntryVoiceMail::openFaxMessage,
                            Qt::QueuedConnection);
            entries << open;
        } else if (first->getMediaState() == TimelineEntryVoiceMail::MediaPlaying) {
            QAction* pause = new QAction(tr("Pause"), menu);
            // The entry is the receiver, so Qt drops the connection if the entry is deleted before
            // the action is used.
            CHECKED_CONNECT(pause, &QAction::triggered, first, &TimelineEntryVoiceMail::pauseMedia);
            entries << pause;
        } else {
            QAction* play = new QAction(tr("Play"), menu);
            CHECKED_CONNECT(play, &QAction::triggered, first, &TimelineEntryVoiceMail::playMedia);
            // An entry that cannot be played keeps a disabled Play, so each single voicemail has
            // one media action at the head of its block.
            play->setEnabled(first->getMediaState() != TimelineEntryVoiceMail::MediaNotPlayable);
            entries << play;
        }
        // An entry that is still new gets Mark as Viewed further down in place of this action.
        if (!newComms) {
            QAction* markNew = new QAction(tr("Mark as New"), menu);
            CHECKED_CONNECT(markNew, &QAction::triggered, first, &TimelineEntryVoiceMail::voiceMailUnRead);
            entries << markNew;
        }
        QAction* save = new QAction(tr("Save As..."), menu);
        CHECKED_CONNECT(save, &QAction::triggered, first, &TimelineEntryVoiceMail::saveMedia, Qt::QueuedConnection);
        entries << save;
        QAction* remove = new QAction(tr("Delete"), menu);
        CHECKED_CONNECT(remove, &QAction::triggered, this, &MenuHandler::deleteVoiceMails);
        entries << remove;
        // With a null "before" Qt appends the actions, in list order.
        menu->insertActions(before, entries);
    } else if (voiceMails) {
        QAction* markViewed = new QAction(tr("Mark Selected Viewed"), menu);
        QAction* markNew = new QAction(tr("Mark Selected New"), menu);
        QAction* remove = new QAction(tr("Delete Selected"), menu);
        // Connected once, outside the loop: a connection for each entry would run the deletion as
        // many times as there are voicemails.
        CHECKED_CONNECT(remove, &QAction::triggered, this, &MenuHandler::deleteVoiceMails);
        // Only the voicemails of the selection are marked; each connection ends with its entry.
        for (QObject* source : sources) {
            auto* voiceMail = qobject_cast<TimelineEntryVoiceMail*>(source);
            if (!voiceMail)
                continue;
            CHECKED_CONNECT(markViewed, &QAction::triggered, voiceMail, &TimelineEntryVoiceMail::voiceMailRead);
            CHECKED_CONNECT(markNew, &QAction::triggered, voiceMail, &TimelineEntryVoiceMail::voiceMailUnRead);
        }
        menu->insertActions(before, {markViewed, markNew, remove});
    }

    // Several voicemails already have Mark Selected Viewed, so no second action for the same thing
    // is added.
    if (newComms && !(voiceMails && several)) {
        QAction* markViewed = new QAction(tr("Mark as Viewed"), menu);
        // Taken before the insertions, so that both use the same anchor. value() gives null past
        // the end, and a null anchor appends.
        const QList<QAction*> current = menu->actions();
        const int at = voiceMails ? 1 : 0;
        menu->insertAction(current.value(at), markViewed);
        // Both insertions go in front of the old first action, so the menu reads Mark as Viewed,
        // separator, then the earlier entries.
        if (!voiceMails) {
            QAction* separator = new QAction(menu);
            separator->setSeparator(true);
            menu->insertAction(current.value(at), separator);
        }
        // One action serves the selection, with a connection for each entry that fits. In a
        // selection led by a chat or a call, voicemails get no connection.
        for (QObject* source : sources) {
            auto* entry = qobject_cast<TimelineEntry*>(source);
            if (!entry)
                continue;
            if (voiceMails) {
                if (auto* voiceMail = qobject_cast<TimelineEntryVoiceMail*>(entry))
                    CHECKED_CONNECT(markViewed, &QAction::triggered, voiceMail, &TimelineEntryVoiceMail::voiceMailRead);
            } else if (entry->getType() == TimelineEntry::Chat) {
                CHECKED_CONNECT(markViewed, &QAction::triggered, entry, &TimelineEntry::dismissUnreadMessages);
            } else if (entry->getType() == TimelineEntry::Call) {
                CHECKED_CONNECT(markViewed, &QAction::triggered, entry, &TimelineEntry::resetMissedCalls);
            }
        }
    }

    QAction* separator = new QAction(menu);
    separator->setSeparator(true);
    menu->insertAction(before, separator);
}

void MenuHandler::showCallHistoryMenu()
{
    emit aboutToOpenMenu();
    setAcceptedActions(false);
    // Built without a parent and handed over with openMenu; nothing here deletes it.
    auto* menu = new QMenu();
    QAction* calls = menu->addAction(tr("Mark Calls as Viewed"));
    CHECKED_CONNECT(calls, &QAction::triggered, this, &MenuHandler::clearMissedCalls);
    if (configFlag(m_Config, Zelq::Configuration::KVisualVoiceMail)) {
        QAction* voiceMails = menu->addAction(tr("Mark Voicemails as Viewed"));
        CHECKED_CONNECT(voiceMails, &QAction::triggered, this, &MenuHandler::clearUnreadVoiceMails);
    }
    // Mark All appears only when both kinds are present. The order becomes Mark All, separator,
    // calls, voicemails, since both insertions use the old first action as their anchor.
    if (menu->actions().size() > 1) {
        QAction* first = menu->actions().first();
        QAction* all = new QAction(tr("Mark All as Viewed"), menu);
        CHECKED_CONNECT(all, &QAction::triggered, this, &MenuHandler::clearMissedCallsAndVoiceMails);
        menu->insertAction(first, all);
        menu->insertSeparator(first);
    }
    emit openMenu(menu, QPoint(), true, nullptr);
}

void MenuHandler::showChatHistoryMenu()
{
    emit aboutToOpenMenu();
    setAcceptedActions(false);
    auto* menu = new QMenu();
    if (configFlag(m_Config, Zelq::Configuration::KChatEnabled)) {
        QAction* all = menu->addAction(tr("Mark All as Read"));
        CHECKED_CONNECT(all, &QAction::triggered, this, &MenuHandler::clearMissedChats);
    }
    // An empty menu is discarded by the window.
    emit openMenu(menu, QPoint(), true, nullptr);
}

} // namespace Utils
