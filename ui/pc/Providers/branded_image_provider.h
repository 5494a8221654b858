#pragma once

#include <QColor>
#include <QImage>
#include <QObject>
#include <QQuickImageProvider>
#include <QSize>
#include <QString>

namespace Providers {

// Serves the monochrome icons recoloured for their state under "image://branded_imgs/<n>/";
// the number changes with every colour change so QML asks again.
class BrandedImageProvider : public QObject, public QQuickImageProvider
{
    Q_OBJECT
public:
    // Created on first use, without a parent; the engine that it is added to owns it.
    static BrandedImageProvider* instance();
    static QString id();

    Q_INVOKABLE QString pathPrefix() const;

    QImage requestImage(const QString& id, QSize* size, const QSize& requestedSize) override;

    // Every pixel whose red, green and blue are 0 takes the colour at the pixel's own alpha;
    // an invalid colour leaves the image as it is.
    static void colorizeImage(QImage& image, const QColor& color);

public slots:
    void updateNumber();

private:
    BrandedImageProvider();

    int m_Number = 0;
};

} // namespace Providers
