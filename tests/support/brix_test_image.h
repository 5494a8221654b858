#pragma once

// Every screen-share capture answers this picture while the guard lives; real captures
// come back afterwards, also when a check fails half-way.

#include <BrixClient/ScrapingObjectManager.h>

#include <QColor>
#include <QImage>
#include <QSize>

namespace TestSupport {

class BrixTestImage
{
public:
    explicit BrixTestImage(const QSize& size, const QColor& colour = Qt::darkCyan)
        : m_Image(size, QImage::Format_ARGB32)
    {
        m_Image.fill(colour);
        BrixClient::ScrapingObjectManager::setTestImage(m_Image);
    }
    ~BrixTestImage() { BrixClient::ScrapingObjectManager::setTestImage(QImage()); }
    BrixTestImage(const BrixTestImage&) = delete;
    BrixTestImage& operator=(const BrixTestImage&) = delete;

    const QImage& image() const { return m_Image; }

private:
    QImage m_Image;
};

} // namespace TestSupport
