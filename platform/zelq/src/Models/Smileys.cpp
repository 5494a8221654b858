/*
 * Offers a fixed table of smileys as a read-only list model and converts smiley images in HTML
 * back to emoji characters. Both jobs rest on the same table: a row number is an index into it,
 * and the picture address that data() hands out is the one replaceImagesWithEmojis() looks for in
 * each image tag. An image whose address is not in the table stays in the text as it was. Nothing
 * changes after construction, so the model never signals a change.
 */
#include <Zelq/Models/Smileys.h>

#include <QRegularExpression>
#include <QVariantMap>

namespace Zelq {
namespace Models {

namespace {

struct SmileyEntry
{
    Smileys::SmileyType type;
    char32_t emoji;
    const char* text;
    const char* picture;
};

// In the order of the picker's grid.
const SmileyEntry kSmileyTable[] = {
    {Smileys::Happy, 0x1F642, ":)", "happy"},
    {Smileys::Sad, 0x1F641, ":(", "sad"},
    {Smileys::Wink, 0x1F609, ";)", "wink"},
    {Smileys::BigGrin, 0x1F600, ":D", "big_grin"},
    {Smileys::Confused, 0x1F615, ":-/", "confused"},
    {Smileys::Blushing, 0x1F633, ":$", "blushing"},
    {Smileys::Tongue, 0x1F61B, ":P", "tongue"},
    {Smileys::Kiss, 0x1F618, ":*", "kiss"},
    {Smileys::Shocked, 0x1F632, ":O", "shocked"},
    {Smileys::Cool, 0x1F60E, "8)", "cool"},
    {Smileys::Worried, 0x1F61F, ":-S", "worried"},
    {Smileys::Devilish, 0x1F608, ">:)", "devilish"},
    {Smileys::Crying, 0x1F622, ":'(", "crying"},
    {Smileys::Laughing, 0x1F602, ":))", "laughing"},
    {Smileys::StraightFace, 0x1F610, ":|", "straight_face"},
    {Smileys::Angel, 0x1F607, "O:)", "angel"},
    {Smileys::Nerd, 0x1F913, "8-|", "nerd"},
    {Smileys::Sleepy, 0x1F62A, "|-)", "sleepy"},
    {Smileys::RollingEyes, 0x1F644, "(rolleyes)", "rolling_eyes"},
    {Smileys::Sick, 0x1F922, ":-&", "sick"},
    {Smileys::LipsSealed, 0x1F910, ":-X", "lips_sealed"},
    {Smileys::Rose, 0x1F339, "@};-", "rose"},
    {Smileys::Coffee, 0x2615, "(c)", "coffee"},
    {Smileys::Drink, 0x1F378, "(d)", "drink"},
    {Smileys::Idea, 0x1F4A1, "*-:)", "idea"},
    {Smileys::Heart, 0x2764, "<3", "heart"},
    {Smileys::Bomb, 0x1F4A3, "(bomb)", "bomb"},
    {Smileys::Pouting, 0x1F621, ":-@", "pouting"},
    {Smileys::Relaxed, 0x263A, "^_^", "relaxed"},
    {Smileys::Angry, 0x1F620, "X-(", "angry"},
};

// Taken from the table itself, so a new row there is counted without further edits; rowCount() and
// the bounds check in data() both follow it.
const int kSmileyCount = int(sizeof(kSmileyTable) / sizeof(kSmileyTable[0]));

QString smileyEmoji(const SmileyEntry& entry)
{
    // Code points above 0xFFFF become two UTF-16 units: 0x1F642 gives a string of length 2, 0x2615
    // one of length 1.
    return QString::fromUcs4(&entry.emoji, 1);
}

// "happy" becomes "qrc:/zelq/smileys/happy.png". Replacement compares whole strings, so a change
// to this pattern leaves images in older text unrecognised.
QString smileyPicture(const SmileyEntry& entry)
{
    return QStringLiteral("qrc:/zelq/smileys/%1.png").arg(QLatin1String(entry.picture));
}

// The attribute value as written in HTML, with the entities Qt's writer uses decoded.
QString decodeHtmlAttribute(QString value)
{
    value.replace(QLatin1String("&quot;"), QLatin1String("\""));
    value.replace(QLatin1String("&#39;"), QLatin1String("'"));
    value.replace(QLatin1String("&lt;"), QLatin1String("<"));
    value.replace(QLatin1String("&gt;"), QLatin1String(">"));
    // The ampersand has to come last. "&amp;lt;" then ends as "&lt;", the text that was escaped;
    // decoded first, it would turn into "&lt;" and go on to become "<".
    value.replace(QLatin1String("&amp;"), QLatin1String("&"));
    return value;
}

} // namespace

Smileys::Smileys(QObject* parent)
    : QAbstractListModel(parent)
{
}

Smileys::~Smileys() = default;

int Smileys::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : kSmileyCount;
}

QVariant Smileys::data(const QModelIndex& index, int role) const
{
    // Rejects invalid, foreign and child indexes, so the row below is a valid position in the
    // table.
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return QVariant();
    const SmileyEntry& entry = kSmileyTable[index.row()];
    switch (role) {
    case Qt::DecorationRole:
        return QVariantMap{{QStringLiteral("fileName"), smileyPicture(entry)}};
    case EmojiRole:
        return smileyEmoji(entry);
    case SmileyTextRole:
        return QString::fromLatin1(entry.text);
    case DescriptionRole:
        return int(entry.type);
    default:
        return QVariant();
    }
}

QHash<int, QByteArray> Smileys::roleNames() const
{
    return {
        {Qt::DecorationRole, "decoration"},
        {EmojiRole, "emoji"},
        {SmileyTextRole, "smileyText"},
        {DescriptionRole, "description"},
    };
}

QString Smileys::getSmileyImgTag(const QString& file, int width, int height) const
{
    return QStringLiteral("<img src=\"%1\" width=\"%2\" height=\"%3\" />")
        .arg(file.toHtmlEscaped())
        .arg(width)
        .arg(height);
}

QString Smileys::replaceImagesWithEmojis(const QString& text) const
{
    static const QRegularExpression imageTag(QStringLiteral("<img\\b[^>]*>"),
                                             QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression source(QStringLiteral("\\bsrc\\s*=\\s*(?:\"([^\"]*)\"|'([^']*)')"),
                                           QRegularExpression::CaseInsensitiveOption);
    QString result;
    result.reserve(text.size());
    // End of the part of the text already dealt with. Unmatched tags don't move it, so they are
    // copied along with the text around them.
    int copied = 0;
    QRegularExpressionMatchIterator tags = imageTag.globalMatch(text);
    while (tags.hasNext()) {
        const QRegularExpressionMatch tag = tags.next();
        const QRegularExpressionMatch src = source.match(tag.captured(0));
        if (!src.hasMatch())
            continue;
        // A null first group means that the value stood in single quotes; an empty double-quoted
        // value is not null and stays with the first group.
        const QString file = decodeHtmlAttribute(src.captured(1).isNull() ? src.captured(2) : src.captured(1));
        for (const SmileyEntry& entry : kSmileyTable) {
            if (file == smileyPicture(entry)) {
                // Copies the text between the last replaced tag and this one, then puts the emoji
                // in the tag's place.
                result += text.midRef(copied, tag.capturedStart(0) - copied);
                result += smileyEmoji(entry);
                copied = tag.capturedEnd(0);
                break;
            }
        }
    }
    // Adds what follows the last replaced tag, which is the whole text when no tag was replaced.
    result += text.midRef(copied);
    return result;
}

} // namespace Models
} // namespace Zelq
