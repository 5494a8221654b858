/*
 * Turns the message editor's mention pictures into plain "@name" text and remembers whom they
 * name. Each picture's name carries an id, which is matched against the participants' contacts to
 * find the text to show. The ids gather in m_PendingMentions, which send records and then clears,
 * so a text has to be processed before it is sent.
 */
#include <Zelq/Controllers/ChatInterface.h>

#include <Zelq/Contacts/IContact.h>
#include <Zelq/Contacts/Properties.h>
#include <Zelq/Data/CommsSessionParticipant.h>
#include <Zelq/Models/CommsSessionParticipants.h>
#include <Zelq/Setting/Settings.h>

#include <QAbstractItemModel>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextFragment>
#include <QTextImageFormat>

namespace Zelq {
namespace Controllers {

namespace {
const QString kMentionImagePrefix = QStringLiteral("textImage://");

// Rows without a participant, or whose participant has no contact, are left out, so callers can
// use the entries without null checks. A null model gives an empty list.
QList<Contacts::IContact*> mentionCandidates(QAbstractItemModel* participants)
{
    QList<Contacts::IContact*> contacts;
    if (!participants)
        return contacts;
    for (int row = 0; row < participants->rowCount(); ++row) {
        auto* participant = qobject_cast<Data::CommsSessionParticipant*>(
            participants->index(row, 0).data(Models::CommsSessionParticipants::ParticipantRole).value<QObject*>());
        if (Contacts::IContact* contact = participant ? participant->getContact() : nullptr)
            contacts << contact;
    }
    return contacts;
}

QString firstNameOf(const Contacts::IContact* contact)
{
    return contact->getProperty(Contacts::Properties::FirstName).toString().trimmed();
}
} // namespace

// Prefers the first name and falls back to the display name if the first name is blank or shared.
// With two people called Ann, both are shown by display name; a lone Ann is shown as "Ann".
QString ChatInterface::getNameForMention(QObject* contactObject, QAbstractItemModel* participants) const
{
    auto* contact = qobject_cast<Contacts::IContact*>(contactObject);
    if (!contact || !Setting::Settings::isPluvoVariant())
        return QString();
    const QString first = firstNameOf(contact);
    if (first.isEmpty())
        return contact->getDisplayName();
    for (Contacts::IContact* other : mentionCandidates(participants)) {
        // The same person can appear through another contact object, so an equal guid does not
        // count as a namesake.
        if (other != contact && other->getPluvoGuid() != contact->getPluvoGuid()
            && firstNameOf(other).compare(first, Qt::CaseInsensitive) == 0)
            return contact->getDisplayName();
    }
    return first;
}

QString ChatInterface::processMentionsAndSaveInfo(const QString& allGuid, QAbstractItemModel* participants,
                                                  QObject* document, const QString& text, bool isRich)
{
    Q_UNUSED(document)
    m_PendingMentions.clear();
    // The earlier mentions are already cleared at this point, so none linger; the text goes back
    // unchanged, markup included.
    if (!Setting::Settings::isPluvoVariant())
        return text;
    QTextDocument parsed;
    if (isRich)
        parsed.setHtml(text);
    else
        parsed.setPlainText(text);
    const QList<Contacts::IContact*> candidates = mentionCandidates(participants);
    QStringList paragraphs;
    // Each text block becomes one output line; an empty block gives an empty line, so blank lines
    // survive.
    for (QTextBlock block = parsed.begin(); block.isValid(); block = block.next()) {
        QString paragraph;
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            const QTextCharFormat format = fragment.charFormat();
            if (!format.isImageFormat()) {
                paragraph += fragment.text();
                continue;
            }
            const QString name = format.toImageFormat().name();
            // Pictures that are not mentions vanish from the text.
            if (!name.startsWith(kMentionImagePrefix))
                continue;
            const QString id = name.mid(kMentionImagePrefix.size());
            QString shown;
            if (id == allGuid) {
                shown = tr("all");
            } else {
                for (Contacts::IContact* contact : candidates)
                    if (contact->getPluvoGuid() == id)
                        shown = getNameForMention(contact, participants);
            }
            // An id that matches no participant leaves neither text nor a pending mention.
            if (shown.isEmpty())
                continue;
            // One picture per fragment character: the same mention may sit twice in a row.
            for (int i = 0; i < fragment.length(); ++i) {
                // Ann's picture twice in a row yields "@Ann@Ann", but her id is stored once.
                paragraph += QLatin1Char('@') + shown;
                if (!m_PendingMentions.contains(id))
                    m_PendingMentions << id;
            }
        }
        // A line break inside a block is a separator character, which becomes an ordinary newline.
        paragraphs << paragraph.replace(QChar(QChar::LineSeparator), QLatin1Char('\n'));
    }
    return paragraphs.join(QLatin1Char('\n')).replace(QChar(QChar::Nbsp), QLatin1Char(' '));
}

} // namespace Controllers
} // namespace Zelq
