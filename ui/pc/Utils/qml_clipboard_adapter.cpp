/*
 * Gives QML the clipboard as plain text, as an image file URL and as dialable text. Each read
 * checks for a missing clipboard and then yields an empty result. The dialpad and phone number
 * functions fetch the text here and leave the filtering to ClipboardTextFilter.
 */
#include "Utils/qml_clipboard_adapter.h"

#include "Utils/clipboard_text_filter.h"

#include <Kwo/Core/Logging/Logger.h>
#include <Zelq/Utils/Path.h>
#include <Zelq/Utils/Utils.h>

#include <QClipboard>
#include <QGuiApplication>
#include <QImage>
#include <QMimeData>
#include <QTemporaryFile>

namespace Utils {

QmlClipboardAdapter::QmlClipboardAdapter(QObject* parent) : QObject(parent)
{
    // Without a GUI application there is no clipboard to reach.
    if (qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
        m_Clipboard = QGuiApplication::clipboard();
}

void QmlClipboardAdapter::setText(const QString& text, bool setSelection)
{
    if (!m_Clipboard)
        return;
    m_Clipboard->setText(text);
    // The selection is the separate X11 buffer pasted with the middle mouse button; Qt ignores
    // this mode on platforms without one.
    if (setSelection)
        m_Clipboard->setText(text, QClipboard::Selection);
}

void QmlClipboardAdapter::setText(const QString& text)
{
    setText(text, true);
}

QString QmlClipboardAdapter::getText() const
{
    return clipboardText();
}

QString QmlClipboardAdapter::clipboardText() const
{
    return m_Clipboard ? m_Clipboard->text() : QString();
}

bool QmlClipboardAdapter::hasImage() const
{
    const QMimeData* data = m_Clipboard ? m_Clipboard->mimeData() : nullptr;
    return data && data->hasImage();
}

QUrl QmlClipboardAdapter::getImageUrl() const
{
    // A true result also proves that m_Clipboard is set, so it is used below without another
    // check.
    if (!hasImage())
        return QUrl();
    const QImage image = m_Clipboard->image();
    // The clipboard can announce an image that still fails to decode.
    if (image.isNull()) {
        KWO_LOG(3) << "Clipboard image could not be read";
        return QUrl();
    }

    const QString folder = Zelq::Utils::Path::tempPath();
    // No usable folder: never fall back to a path relative to the file system root.
    if (folder.isEmpty()) {
        KWO_LOG(4) << "No temporary folder for the clipboard image";
        return QUrl();
    }
    // At 14:05:09 the name starts with 140509-, and QTemporaryFile replaces the six X with random
    // characters, so two pastes within one second get different files.
    QTemporaryFile file(folder + QLatin1Char('/')
                        + Zelq::Utils::now().toLocalTime().time().toString(QStringLiteral("HHmmss"))
                        + QStringLiteral("-XXXXXX.jpg"));
    // The URL is used after this function returns, so the file has to outlive the QTemporaryFile
    // object; nothing here deletes a saved image later.
    file.setAutoRemove(false);
    QUrl result;
    if (file.open() && image.save(&file, "JPG")) {
        result = QUrl::fromLocalFile(file.fileName());
    } else {
        KWO_LOG(4) << "Saving the clipboard image failed: " << file.errorString();
        // Nothing refers to a half-written file.
        if (file.isOpen())
            file.remove();
    }
    return result;
}

// Only logs; the callers go on and pass the same set to the filter.
void QmlClipboardAdapter::checkCharacterSet(const QString& acceptedChars) const
{
    if (!ClipboardTextFilter::isValidCharacterSet(acceptedChars))
        KWO_LOG(4) << "Unusable accepted characters \"" << acceptedChars
                   << "\": pasted text dropped";
}

QString QmlClipboardAdapter::getDialpadText(const QString& acceptedChars, bool formatForPasting)
{
    Q_UNUSED(formatForPasting)
    checkCharacterSet(acceptedChars);
    return ClipboardTextFilter::dialpadText(clipboardText(), acceptedChars, m_ToneKey);
}

QString QmlClipboardAdapter::getDialpadText(const QString& acceptedChars)
{
    return getDialpadText(acceptedChars, false);
}

// Works like the dialpad variant but passes no tone key.
QString QmlClipboardAdapter::getPhoneNumberForContactCard(const QString& acceptedChars)
{
    checkCharacterSet(acceptedChars);
    return ClipboardTextFilter::contactCardNumber(clipboardText(), acceptedChars);
}

// Takes no accepted characters, so there is no set to check first.
QString QmlClipboardAdapter::getPhoneNumberOrTelUri()
{
    return ClipboardTextFilter::phoneNumberOrTelUri(clipboardText());
}

} // namespace Utils
