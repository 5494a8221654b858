#pragma once

#include <QColor>
#include <QFont>
#include <QString>

class QQuickItem;

namespace Utils {

// Mentions in chat texts.
class MentionUtils
{
public:
    // Draws the mention name as an image resource of the text item's document and inserts it
    // at the item's cursor position.
    static void addMentionImageResource(const QString& itemId, const QString& itemName, QQuickItem* document,
                                        const QFont& font, double pixelRatio, const QColor& fontColor,
                                        const QColor& highlightColor);
    // The identifier of a mention of everybody.
    static QString getPluvoMentionAllGuid();
    // The message as it is; the other arguments have no effect.
    static QString processPluvoMentionsInMessage(const QString& message, int maxWidth, const QFont& font,
                                                 const QColor& color, bool processOnlyFirstLine);
};

} // namespace Utils
