#pragma once

#include <QColor>
#include <QFont>
#include <QString>

class QQuickItem;
class QTextDocument;

namespace Utils {

// Mentions in chat texts.
class MentionUtils
{
public:
    // Inserts the mention picture at the text item's cursor position, drawing it first when
    // the item's document has none for that id yet. The item needs the properties
    // "textDocument" and "cursorPosition".
    static void addMentionImageResource(const QString& itemId, const QString& itemName, QQuickItem* document,
                                        const QFont& font, double pixelRatio, const QColor& fontColor,
                                        const QColor& highlightColor);
    // The name on the highlight colour, as the document's image resource "textImage://" + id.
    static void renderMentionImage(const QString& itemId, const QString& itemName, QTextDocument* document,
                                   const QFont& font, double pixelRatio, const QColor& fontColor,
                                   const QColor& highlightColor);
    // The identifier of a mention of everybody.
    static QString getPluvoMentionAllGuid();
    // The message as it is; the other arguments have no effect.
    static QString processPluvoMentionsInMessage(const QString& message, int maxWidth, const QFont& font,
                                                 const QColor& color, bool processOnlyFirstLine);
};

} // namespace Utils
