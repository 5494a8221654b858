// QmlHelper: icons, names, smileys and small text and link utilities.
#include "libqml/utils/qml_helper.h"
#include "libqml/utils/qml_helper_tr.h"

#include "Utils/external_links.h"

#include "Utils/Menu/keyboard_shortcuts.h"
#include "Utils/mention_utils.h"
#include "Utils/shared_qml_engine_helper.h"
#include "Utils/string_helper.h"
#include "app_context.h"
#include "libqml/utils/view_services.h"

#include <Kwo/Core/Logging/Logger.h>
#include <Zelq/ApiProvider/Controller.h>
#include <Zelq/Configuration/Config.h>
#include <Zelq/Configuration/ConfigKey.h>
#include <Zelq/Contacts/IContact.h>
#include <Zelq/Contacts/IGroup.h>
#include <Zelq/Models/Smileys.h>
#include <Zelq/Models/TimelineEntryCall.h>
#include <Zelq/Services/Xmpp/XmppJidValidator.h>
#include <Zelq/Utils/PhoneNumberParser.h>
#include <Zelq/Utils/StringUtils.h>
#include <Zelq/Utils/SystemInfo.h>
#include <Zelq/Utils/URLUtilities.h>
#include <Zelq/Utils/UnicodeHelper.h>
#include <Zelq/Utils/Utils.h>

#include <QCoreApplication>
#include <QDomDocument>
#include <QFile>
#include <QFileInfo>
#include <QMetaEnum>
#include <QQmlEngine>
#include <QQuickTextDocument>
#include <QRegularExpression>
#include <QTextDocument>

#include <algorithm>

namespace QML {

namespace {

// qobject_cast turns a null pointer and an object of another type alike into null, so callers need
// a single check for both cases.
Zelq::Contacts::IContact* asContact(QObject* object) { return qobject_cast<Zelq::Contacts::IContact*>(object); }

// Builds the path of an icon in the main list's folder. The prefix is asked from ViewServices on
// each call; while there is no ViewServices instance the path simply starts without one, so
// "vm_fax.png" becomes windows/MainList/vm_fax.png.
QString historyImage(const char* file)
{
    const ViewServices* services = ViewServices::instance();
    return (services ? services->brandedImagePrefix() : QString()) + QLatin1String("windows/MainList/")
           + QLatin1String(file);
}

// The text up to its first blank.
QString firstWord(const QString& text) { return text.section(QLatin1Char(' '), 0, 0); }

} // namespace

// This getter and the two after it look the state up in a map filled elsewhere in the class. A
// state without an entry gives an empty string, because QMap::value falls back to a
// default-constructed QString and adds nothing to the map.
QString QmlHelper::getPresenceIcon(int state) const { return m_PresenceIcons.value(state); }

QString QmlHelper::getAvatarPresenceIcon(int state) const { return m_AvatarPresenceIcons.value(state); }

QString QmlHelper::getBlfIcon(int state) const { return m_BlfIcons.value(state); }

// The tests run in order of precedence: the hunt group test comes before the direction, so a
// redirected call shows the hunt group icon even when it was missed. The missed state is asked for
// incoming calls alone. Null, or an entry that is not a call, gives an empty path.
QString QmlHelper::getTimelineStatusImageSource(QObject* entry) const
{
    auto* call = qobject_cast<Zelq::Models::TimelineEntryCall*>(entry);
    if (!call)
        return QString();
    if (call->isRedirectedToHuntGroup())
        return historyImage("history_hunt_group_normal.png");
    if (call->direction() == Zelq::Models::TimelineEntryCall::Incoming)
        return historyImage(call->isMissed() ? "history_missed_normal.png" : "history_incoming_normal.png");
    return historyImage("history_outgoing_normal.png");
}

// Takes a timeline entry of whatever kind but gives an icon for voicemail alone. Media kinds 0 and
// 1 have icons of their own; every other value, such as 5, ends in the default branch and is shown
// as a fax.
QString QmlHelper::getVoicemailTypeIndicatorImage(QObject* entry) const
{
    auto* history = qobject_cast<Zelq::Models::TimelineEntry*>(entry);
    if (!history || history->getType() != Zelq::Models::TimelineEntry::VoiceMail)
        return QString();
    switch (history->getMediaKind()) {
    case 0: return historyImage("vm_audio.png");
    case 1: return historyImage("vm_video.png");
    default: return historyImage("vm_fax.png");
    }
}

// The variant has to hold a QObject pointer; other content ends as null and gives an empty name.
// Groups matched by id take their label from the translations, so it follows the UI language,
// while the rest show what getName() returns.
QString QmlHelper::getGroupName(const QVariant& group) const
{
    auto* g = qobject_cast<Zelq::Contacts::IGroup*>(group.value<QObject*>());
    if (!g)
        return QString();
    switch (g->getId()) {
    case Zelq::Contacts::IGroup::MyContacts: return qmlHelperTr("My Contacts");
    case Zelq::Contacts::IGroup::Favorites: return qmlHelperTr("Favorites");
    default: return g->getName();
    }
}

// Same scheme as getGroupName, with other ids given a translated label. The two are not
// interchangeable: a group with the Favorites id passed in here shows its own getName() text.
QString QmlHelper::getParticipantListHeaderName(const QVariant& group) const
{
    auto* g = qobject_cast<Zelq::Contacts::IGroup*>(group.value<QObject*>());
    if (!g)
        return QString();
    switch (g->getId()) {
    case Zelq::Contacts::IGroup::Pending: return qmlHelperTr("Pending");
    case Zelq::Contacts::IGroup::Joined: return qmlHelperTr("Joined");
    default: return g->getName();
    }
}

// The enumerator's name doubles as the source text of the translation. valueToKey gives null for a
// number outside the enum, which becomes an empty string. A key without a translation comes back
// as the bare name, so renaming an enumerator also cuts it off from its translated text.
QString QmlHelper::getHistoryEntrySubTypeString(int type) const
{
    const QMetaEnum subTypes = QMetaEnum::fromType<Zelq::Models::TimelineEntry::SubType>();
    const char* key = subTypes.valueToKey(type);
    return key ? QCoreApplication::translate("QmlHelper", key) : QString();
}

// The configured lists are asked in a fixed order and the first hit decides, so a name in both the
// unavailable and the private list shows as unavailable. Those two lists compare with case, the
// anonymous list without, and each compares whole names, not parts. An empty name, or a missing
// configuration, counts as unavailable.
QString QmlHelper::getNameToDisplay(const QString& name) const
{
    AppContext* app = AppContext::instance();
    const Zelq::Configuration::Config* config = app ? app->getConfig() : nullptr;
    if (!config || name.isEmpty())
        return qmlHelperTr("Unavailable");
    if (config->value(Zelq::Configuration::KUnavailableNames).toStringList().contains(name, Qt::CaseSensitive))
        return qmlHelperTr("Unavailable");
    if (config->value(Zelq::Configuration::KPrivateNames).toStringList().contains(name, Qt::CaseSensitive))
        return qmlHelperTr("Private");
    // Being listed is not enough for a label: a listed name that matches none of the spellings
    // below falls through and is returned unchanged. "ANONYMOUS" with "anonymous" in the list
    // passes both tests and shows the translated label.
    if (config->value(Zelq::Configuration::KAnonymousNames).toStringList().contains(name, Qt::CaseInsensitive)) {
        if (name.compare(QLatin1String("anonymous"), Qt::CaseInsensitive) == 0)
            return qmlHelperTr("Anonymous");
        if (name.compare(QLatin1String("anonymous unavailable"), Qt::CaseInsensitive) == 0)
            return qmlHelperTr("Anonymous Unavailable");
        if (name.compare(QLatin1String("public"), Qt::CaseInsensitive) == 0)
            return qmlHelperTr("Public");
    }
    return name;
}

// A kind without a case leaves the prefix empty, as does a variant that holds no contact, so
// callers can put the result in front of a number unconditionally.
QString QmlHelper::getCallNumberPrefix(const QVariant& contact) const
{
    auto* c = asContact(contact.value<QObject*>());
    if (!c)
        return QString();
    QString prefix;
    switch (c->getCallNumberKind()) {
    case 20: prefix = qmlHelperTr("Work:"); break;
    case 21: prefix = qmlHelperTr("Mobile:"); break;
    case 22: prefix = qmlHelperTr("Home:"); break;
    case 23: prefix = qmlHelperTr("Extension:"); break;
    case 24: prefix = qmlHelperTr("Pager:"); break;
    case 49: prefix = qmlHelperTr("Conference:"); break;
    default: break;
    }
    // The separating blank is added only to a real prefix: kind 21 gives "Mobile: " with the
    // blank, an unlisted kind gives an empty string and not a lone blank.
    return prefix.isEmpty() ? prefix : prefix + QLatin1Char(' ');
}

bool QmlHelper::isOwnContact(QObject* contact) const
{
    auto* c = asContact(contact);
    if (!c) {
        KWO_LOG(4) << "contactObject == contact" << " failed";
        return false;
    }
    // Id 0 stands for the user's own contact; getSenderSimpleName tests for the same value, so the
    // two have to change together.
    return c->getId() == 0;
}

// Picks the first filled name in the order short, second, third, full name. Only the short and the
// full name are cut at the first blank, so a short name "Anna Maria" gives "Anna" while a second
// name of two words stays whole. The chosen name is HTML-escaped at the end, so callers must not
// escape it again.
QString QmlHelper::getSenderSimpleName(QObject* contact) const
{
    auto* c = asContact(contact);
    if (!c) {
        KWO_LOG(4) << "contactObject == contact" << " failed";
        return QString();
    }
    if (c->getId() == 0)
        return qmlHelperTr("You");
    QString result;
    if (!c->getShortName().isEmpty()) {
        result = firstWord(c->getShortName());
    } else if (!c->getSecondName().isEmpty()) {
        result = c->getSecondName();
    } else if (!c->getThirdName().isEmpty()) {
        result = c->getThirdName();
    } else {
        // "Surname, Given" gives "Surname".
        static const QRegularExpression trailingComma(QStringLiteral(",\\s*$"));
        // The cut at the first blank happens first and leaves the comma at the end of the word,
        // which is why the expression is anchored there; a comma inside the word stays.
        result = firstWord(c->getName()).remove(trailingComma);
    }
    return result.toHtmlEscaped();
}

// The parts are joined with nothing between them, so a separator has to come as part of
// senderName.
QString QmlHelper::getMessagePreview(const QString& senderName, const QString& msg) const
{
    return senderName.isEmpty() ? msg : senderName + msg;
}

// Maps a smiley type to its translated description. The table is indexed by type minus one, so its
// rows must keep the order of the enum, from Happy to Angry; a new smiley needs its row at the
// matching place. QT_TRANSLATE_NOOP only marks the texts for the translation tools, the lookup
// itself happens in the return statement.
QString QmlHelper::getTranslatedSmileyDescription(const QVariant& smileyType) const
{
    // A function-local static, so the type is registered once, on the first call, and later calls
    // skip it.
    static const int registered = qRegisterMetaType<Zelq::Models::Smileys::SmileyType>();
    Q_UNUSED(registered)
    static const char* const kDescriptions[] = {
        QT_TRANSLATE_NOOP("QmlHelper", "Happy, Smile smiley"),
        QT_TRANSLATE_NOOP("QmlHelper", "Sad smiley"),
        QT_TRANSLATE_NOOP("QmlHelper", "Wink smiley"),
        QT_TRANSLATE_NOOP("QmlHelper", "Big grin smiley"),
        QT_TRANSLATE_NOOP("QmlHelper", "Confused smiley"),
        QT_TRANSLATE_NOOP("QmlHelper", "Blushing, Embarrassed smiley"),
        QT_TRANSLATE_NOOP("QmlHelper", "Stick-out tongue smiley"),
        QT_TRANSLATE_NOOP("QmlHelper", "Kiss, Red lips smiley"),
        QT_TRANSLATE_NOOP("QmlHelper", "Shocked, Surprised smiley"),
        QT_TRANSLATE_NOOP("QmlHelper", "Cool, Sunglasses smiley"),
        QT_TRANSLATE_NOOP("QmlHelper", "Worried smiley"),
        QT_TRANSLATE_NOOP("QmlHelper", "Devilish smiley"),
        QT_TRANSLATE_NOOP("QmlHelper", "Crying smiley"),
        QT_TRANSLATE_NOOP("QmlHelper", "Laughing smiley"),
        QT_TRANSLATE_NOOP("QmlHelper", "Straight face, Disappointed smiley"),
        QT_TRANSLATE_NOOP("QmlHelper", "Angel, Innocent smiley"),
        QT_TRANSLATE_NOOP("QmlHelper", "Nerd smiley"),
        QT_TRANSLATE_NOOP("QmlHelper", "Sleepy smiley"),
        QT_TRANSLATE_NOOP("QmlHelper", "Rolling eyes smiley"),
        QT_TRANSLATE_NOOP("QmlHelper", "Sick, Berk smiley"),
        QT_TRANSLATE_NOOP("QmlHelper", "Shhh! no speak, lips sealed smiley"),
        QT_TRANSLATE_NOOP("QmlHelper", "Rose, Flower smiley"),
        QT_TRANSLATE_NOOP("QmlHelper", "Cup of coffee smiley"),
        QT_TRANSLATE_NOOP("QmlHelper", "Drink, Cocktail smiley"),
        QT_TRANSLATE_NOOP("QmlHelper", "Idea (light bulb) smiley"),
        QT_TRANSLATE_NOOP("QmlHelper", "Love struck, Heart smiley"),
        QT_TRANSLATE_NOOP("QmlHelper", "Bomb smiley"),
        QT_TRANSLATE_NOOP("QmlHelper", "Pouting face smiley"),
        QT_TRANSLATE_NOOP("QmlHelper", "Relaxed smiley"),
        QT_TRANSLATE_NOOP("QmlHelper", "Angry smiley"),
    };
    bool ok = false;
    const int type = smileyType.toInt(&ok);
    // Keeps the index below inside the table. A variant that does not convert to a number is
    // refused too: toInt returns 0 for it, which alone would not tell it from a real 0.
    if (!ok || type < Zelq::Models::Smileys::Happy || type > Zelq::Models::Smileys::Angry) {
        KWO_LOG(4) << "false" << " failed. break with failed assertion";
        return QStringLiteral("Unknown smiley");
    }
    // Type 3, for example, reads row 2, "Wink smiley".
    return qmlHelperTr(kDescriptions[type - 1]);
}

// The text starts with a blank and stands in brackets so that it can be appended to a label as it
// is: a shortcut shown as Ctrl+M gives " (Ctrl+M)". Without a shortcut the result is empty and the
// label stays unchanged.
QString QmlHelper::getDecoratedMuteShortcutString() const
{
    const QString mute = Utils::KeyboardShortcuts::getShortcut(Utils::KeyboardShortcuts::sMute)
                             .toString(QKeySequence::NativeText);
    return mute.isEmpty() ? QString() : qmlHelperTr(" (%1)").arg(mute);
}

QString QmlHelper::getTooltip(int actionId, QObject* provider) const
{
    const ViewServices* services = ViewServices::instance();
    return services ? services->actionText(actionId, provider) : QString();
}

// A standard key can have several bindings on a platform; QKeySequence takes the primary one, and
// a key that has none gives an empty text.
QString QmlHelper::standardKeyToString(QKeySequence::StandardKey key) const
{
    return QKeySequence(key).toString(QKeySequence::NativeText);
}

// Tells whether a source can be resolved, by the kind of its address. For an image provider only
// the provider's registration is checked, not whether it can deliver that image. Text with neither
// prefix is taken as a file path.
bool QmlHelper::checkResource(const QString& resource) const
{
    static const QLatin1String image("image://");
    static const QLatin1String qrc("qrc:/");
    if (resource.startsWith(image)) {
        QQmlEngine* engine = Utils::SharedQmlEngineHelper::getSharedQmlEngine();
        const QString id = resource.mid(image.size()).section(QLatin1Char('/'), 0, 0);
        return engine && engine->imageProvider(id);
    }
    // QFile knows resources by their ":/" form and not as a URL, so "qrc:/a/b.png" is looked up as
    // ":/a/b.png".
    if (resource.startsWith(qrc))
        return QFile::exists(QStringLiteral(":/") + resource.mid(qrc.size()));
    return QFileInfo::exists(resource);
}

QString QmlHelper::addHrefs(const QString& text) const
{
    const QRegularExpression& matcher = Zelq::Utils::URLUtilities::getUrlMatcher();
    // Both matching and replacing work on the growing result, because each inserted link shifts
    // the positions of everything behind it; offsets taken from the argument would no longer fit
    // after the first link.
    QString result = text;
    int from = 0;
    for (;;) {
        const QRegularExpressionMatch match = matcher.match(result, from);
        if (!match.hasMatch())
            break;
        const QString found = match.captured();
        // Escaping turns a double quote inside the address into an entity, so it cannot end the
        // href attribute early.
        const QString link = QStringLiteral("<a href=\"%1\">%2</a>").arg(found.toHtmlEscaped(), found);
        result.replace(match.capturedStart(), match.capturedLength(), link);
        // Go on after the inserted link, so its own address is not matched again.
        from = match.capturedStart() + link.size() + 1;
    }
    return result;
}

QString QmlHelper::stripWhiteSpaceChars(const QString& name) const
{
    static const QRegularExpression whiteSpace(QStringLiteral("[\\f|\\n|\\r|\\t|\\v]"));
    // Each matched character becomes a blank of its own and runs are not merged, so a carriage
    // return with a line feed in the middle of a name leaves two blanks. Trimming comes last and
    // so also removes blanks that the replacement made at the ends.
    return QString(name).replace(whiteSpace, QStringLiteral(" ")).trimmed();
}

QString QmlHelper::toPlainText(const QString& html) const { return Utils::StringHelper::htmlToPlainText(html); }

QString QmlHelper::toHtmlEscaped(const QString& text) const { return text.toHtmlEscaped(); }

// Re-indents XML by four blanks a level. Text that does not parse gives the output of a fresh,
// empty document, so the caller gets neither an error nor a partly read tree.
QString QmlHelper::formatXmlToTree(const QString& xml) const
{
    QDomDocument document(QStringLiteral("data"));
    if (!document.setContent(xml))
        return QDomDocument(QStringLiteral("data")).toString(4);
    return document.toString(4);
}

// Scales the HSV saturation and keeps hue, value and alpha. The result is held within 0 to 255: a
// saturation of 200 with factor 1.5 would be 300 and becomes 255, and a negative factor ends at 0.
// A grey has saturation 0 and stays grey whatever the factor.
QColor QmlHelper::getSaturatedColor(const QColor& color, double factor) const
{
    const QColor hsv = color.toHsv();
    const int saturation = std::min(255, int(hsv.hsvSaturation() * factor));
    return QColor::fromHsv(hsv.hsvHue(), std::max(0, saturation), hsv.value(), hsv.alpha());
}

QString QmlHelper::createWebEngineUserAgent(QObject* profile) const
{
    const QString identification = Zelq::ApiProvider::Controller::getIdentification();
    QString agent = profile ? profile->property("httpUserAgent").toString() : QString();
    // The identification is added only while the profile's agent lacks it, so calling this again
    // after the result was written back to the profile does not lengthen the text each time.
    if (!agent.contains(identification, Qt::CaseSensitive))
        agent += QLatin1Char(' ') + Zelq::Utils::userAgent() + QLatin1Char(' ') + identification;
    return agent;
}

QString QmlHelper::getVestoTranslation(bool capitalized) const { return Utils::StringHelper::getVestoName(capitalized); }

QString QmlHelper::applyFontIfMsgHasUnicodeEmojis(const QString& text) const
{
    // The helper changes its argument in place, so it works on a copy and the caller's text stays
    // as it was.
    QString result = text;
    Zelq::Utils::UnicodeHelper::applyFontIfMsgHasUnicodeEmojis(result);
    return result;
}

// resolveUrl rewrites the copy in place; before the AppContext exists the address comes back
// unchanged.
QString QmlHelper::resolvePrivacyPolicyUrl(const QString& url) const
{
    QString result = url;
    if (AppContext* app = AppContext::instance())
        app->resolveUrl(result);
    return result;
}

QString QmlHelper::normalizePhoneNumber(const QString& number) const
{
    return Zelq::Utils::PhoneNumberParser::normalizePhoneNumber(number);
}

// Compares the normalized forms, so different spellings of a number match when normalizing brings
// them to the same text. Two inputs that both normalize to nothing compare as equal.
bool QmlHelper::comparePhoneNumbers(const QString& a, const QString& b) const
{
    return normalizePhoneNumber(a) == normalizePhoneNumber(b);
}

// Differs from isAdhoc only in the part number passed to getRoomJidPart; a part that is not empty
// means that the address is of that kind.
bool QmlHelper::isMyRoom(const QString& jid) const
{
    return !Zelq::Services::Xmpp::XmppJidValidator::getRoomJidPart(jid, 2).isEmpty();
}

bool QmlHelper::isAdhoc(const QString& jid) const
{
    return !Zelq::Services::Xmpp::XmppJidValidator::getRoomJidPart(jid, 1).isEmpty();
}

bool QmlHelper::isValidEmail(const QString& text) const { return Zelq::Utils::StringUtils::isValidEmail(text); }

unsigned QmlHelper::getURLMaxLength() const { return Zelq::Utils::URLUtilities::getURLMaxLength(); }

unsigned QmlHelper::getPortMaxValue() const { return Zelq::Utils::URLUtilities::getPortMaxValue(); }

bool QmlHelper::isOSWindowsTen() const { return Zelq::Utils::SystemInfo::isOSWindowsTen(); }

QString QmlHelper::getUnsupportedFeatureText() const { return Utils::StringHelper::unsupportedFeatureText(); }

QString QmlHelper::processPluvoMentionsInMessage(const QString& message, int maxWidth, const QFont& font,
                                                 const QColor& color, bool processOnlyFirstLine) const
{
    return Utils::MentionUtils::processPluvoMentionsInMessage(message, maxWidth, font, color, processOnlyFirstLine);
}

void QmlHelper::addMentionImageResource(const QString& itemId, const QString& itemName, QQuickItem* document,
                                        const QFont& font, double pixelRatio, const QColor& fontColor,
                                        const QColor& highlightColor) const
{
    Utils::MentionUtils::addMentionImageResource(itemId, itemName, document, font, pixelRatio, fontColor,
                                                 highlightColor);
}

QString QmlHelper::getPluvoMentionAllGuid() const { return Utils::MentionUtils::getPluvoMentionAllGuid(); }

// Parses the text with QUrl just as openExternalLink does, so the check and the opening judge the
// same URL.
bool QmlHelper::isAllowedExternalLink(const QString& link) const
{
    return Utils::ExternalLinks::isAllowed(QUrl(link));
}

bool QmlHelper::openExternalLink(const QString& link) const { return Utils::ExternalLinks::open(QUrl(link)); }

void QmlHelper::clearTextDocument(QQuickTextDocument* document) const
{
    // Both pointers are tested, since the QML wrapper can be there without a document behind it;
    // in either case nothing happens.
    if (document && document->textDocument())
        document->textDocument()->clear();
}

} // namespace QML
