#pragma once

#include <QImage>
#include <QQuickImageProvider>
#include <QString>

namespace Providers {

// Cloud attachments' file-type pictures: "image://pluvo/file/<path>" is an icon chosen by the
// path's suffix alone. The file is never opened: a received file is the sender's content.
class PluvoImageProvider : public QQuickImageProvider
{
public:
    PluvoImageProvider();

    static QString id() { return QStringLiteral("pluvo"); }
    // The kind of file a path names by its suffix: "image", "video", "audio", "archive",
    // "document", or "file" for anything else.
    static QString fileKind(const QString& path);

    QImage requestImage(const QString& id, QSize* size, const QSize& requestedSize) override;
};

} // namespace Providers
