#pragma once

// The system clipboard of the test's own process: what it held is put back at the end.

#include <QClipboard>
#include <QGuiApplication>
#include <QImage>
#include <QMimeData>
#include <QString>

namespace TestSupport {

class ClipboardGuard
{
public:
    ClipboardGuard()
    {
        if (const QMimeData* held = QGuiApplication::clipboard()->mimeData()) {
            for (const QString& format : held->formats())
                m_Saved.setData(format, held->data(format));
            if (held->hasImage())
                m_Saved.setImageData(held->imageData());
        }
    }
    ~ClipboardGuard()
    {
        auto* restored = new QMimeData;
        for (const QString& format : m_Saved.formats())
            restored->setData(format, m_Saved.data(format));
        if (m_Saved.hasImage())
            restored->setImageData(m_Saved.imageData());
        QGuiApplication::clipboard()->setMimeData(restored);
    }
    ClipboardGuard(const ClipboardGuard&) = delete;
    ClipboardGuard& operator=(const ClipboardGuard&) = delete;

    static void putText(const QString& text) { QGuiApplication::clipboard()->setText(text); }
    static void putImage(const QImage& image)
    {
        auto* data = new QMimeData;
        data->setImageData(image);
        QGuiApplication::clipboard()->setMimeData(data);
    }

private:
    QMimeData m_Saved;
};

} // namespace TestSupport
