#include "Utils/mention_utils.h"

#include <QFontMetricsF>
#include <QImage>
#include <QPainter>
#include <QQuickItem>
#include <QQuickTextDocument>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextImageFormat>
#include <QUrl>

#include <cmath>

namespace Utils {

void MentionUtils::addMentionImageResource(const QString& itemId, const QString& itemName, QQuickItem* document,
                                           const QFont& font, double pixelRatio, const QColor& fontColor,
                                           const QColor& highlightColor)
{
    auto* quickDocument = document ? document->property("textDocument").value<QQuickTextDocument*>() : nullptr;
    QTextDocument* text = quickDocument ? quickDocument->textDocument() : nullptr;
    if (!text || itemName.isEmpty())
        return;
    const double ratio = pixelRatio > 0 ? pixelRatio : 1.0;
    const QFontMetricsF metrics(font);
    const QSizeF size(metrics.horizontalAdvance(itemName) + 4, metrics.height());
    QImage image(QSize(int(std::ceil(size.width() * ratio)), int(std::ceil(size.height() * ratio))),
                 QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(ratio);
    image.fill(highlightColor.isValid() ? highlightColor : QColor(Qt::transparent));
    {
        QPainter painter(&image);
        painter.setRenderHint(QPainter::TextAntialiasing);
        painter.setFont(font);
        painter.setPen(fontColor);
        painter.drawText(QRectF(QPointF(0, 0), size), Qt::AlignCenter, itemName);
    }
    // The identifier names the resource, so the mention can be read back from the document.
    const QUrl name(QStringLiteral("mention://") + QString::fromLatin1(QUrl::toPercentEncoding(itemId)));
    text->addResource(QTextDocument::ImageResource, name, image);
    QTextImageFormat format;
    format.setName(name.toString());
    format.setWidth(size.width());
    format.setHeight(size.height());
    QTextCursor cursor(text);
    cursor.setPosition(qBound(0, document->property("cursorPosition").toInt(), text->characterCount() - 1));
    cursor.insertImage(format);
}

QString MentionUtils::getPluvoMentionAllGuid() { return QStringLiteral("00000000-0000-0000-0000-00000000a11a"); }

QString MentionUtils::processPluvoMentionsInMessage(const QString& message, int, const QFont&, const QColor&, bool)
{
    return message;
}

} // namespace Utils
