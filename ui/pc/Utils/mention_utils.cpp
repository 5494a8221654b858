/*
 * Draws names as small highlighted pictures and places them inline in the document behind a Qt
 * Quick text item. The picture is stored as a document resource, and the inserted image format
 * refers to it by name alone. Storing and inserting therefore both have to take that name from
 * mentionResourceName, or the text would point to a picture that is not there.
 */
#include "Utils/mention_utils.h"

#include "Utils/connect_check.h"

#include <Kwo/Core/Logging/Logger.h>

#include <QFontMetricsF>
#include <QImage>
#include <QPainter>
#include <QPixmap>
#include <QQuickItem>
#include <QQuickTextDocument>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextImageFormat>
#include <QUrl>

namespace Utils {

namespace {
QString mentionResourceName(const QString& itemId) { return QStringLiteral("textImage://") + itemId; }
} // namespace

void MentionUtils::renderMentionImage(const QString& itemId, const QString& itemName, QTextDocument* document,
                                      const QFont& font, double pixelRatio, const QColor& fontColor,
                                      const QColor& highlightColor)
{
    const QFontMetricsF metrics(font);
    const qreal width = metrics.horizontalAdvance(itemName);
    const qreal height = 0.9 * metrics.height();
    // The pixmap is sized in device pixels while painting stays in logical units: a name 40 wide
    // and 18 high at a ratio of 1.5 gets 60 by 27 pixels and still takes up 40 by 18 in the text.
    QPixmap pixmap(int(width * pixelRatio), int(height * pixelRatio));
    pixmap.setDevicePixelRatio(pixelRatio);
    pixmap.fill(Qt::transparent);
    {
        // The inner block ends the painter before toImage() reads the pixmap.
        QPainter painter(&pixmap);
        painter.setFont(font);
        painter.setPen(fontColor);
        const QRectF rect = metrics.boundingRect(QRectF(0, 0, width, height), Qt::AlignBottom, itemName);
        painter.fillRect(rect, highlightColor);
        painter.drawText(rect, Qt::AlignBottom, itemName);
    }
    document->addResource(QTextDocument::ImageResource, QUrl(mentionResourceName(itemId)), pixmap.toImage());
}

void MentionUtils::addMentionImageResource(const QString& itemId, const QString& itemName, QQuickItem* document,
                                           const QFont& font, double pixelRatio, const QColor& fontColor,
                                           const QColor& highlightColor)
{
    QQuickItem* textItem = document;
    GUARD_RETURN(textItem);
    auto* quickTextDocument = textItem->property("textDocument").value<QQuickTextDocument*>();
    GUARD_RETURN(quickTextDocument);
    QTextDocument* text = quickTextDocument->textDocument();
    if (!text) {
        KWO_LOG(4) << "Could not add resource to the document";
        return;
    }
    // The name holds only the id, so a later call with another font or colour keeps the first
    // picture.
    const QString name = mentionResourceName(itemId);
    // One picture per participant and document: a second mention reuses the first.
    if (text->resource(QTextDocument::ImageResource, QUrl(name)).isNull())
        renderMentionImage(itemId, itemName, text, font, pixelRatio, fontColor, highlightColor);
    QTextImageFormat format;
    format.setName(name);
    format.setVerticalAlignment(QTextCharFormat::AlignBottom);
    QTextCursor cursor(text);
    // A new cursor stands at the start of the document. An item without the property gives 0 and
    // leaves it there.
    cursor.setPosition(textItem->property("cursorPosition").toInt());
    cursor.insertImage(format);
}

QString MentionUtils::getPluvoMentionAllGuid() { return QStringLiteral("[{}]"); }

QString MentionUtils::processPluvoMentionsInMessage(const QString& message, int, const QFont&, const QColor&, bool)
{
    return message;
}

} // namespace Utils
