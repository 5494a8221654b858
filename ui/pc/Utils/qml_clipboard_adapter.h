#pragma once

#include <QChar>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QUrl>

class QClipboard;

namespace Utils {

// The system clipboard for QML views: text, paste filters for numbers and addresses, and
// clipboard images saved as files a chat can send.
class QmlClipboardAdapter : public QObject
{
    Q_OBJECT
public:
    explicit QmlClipboardAdapter(QObject* parent = nullptr);

    // With setSelection the text also goes to the selection clipboard (where there is one).
    Q_INVOKABLE void setText(const QString& text, bool setSelection);
    Q_INVOKABLE void setText(const QString& text);
    Q_INVOKABLE QString getText() const;
    Q_INVOKABLE bool hasImage() const;
    // The clipboard image as a new "HHmmss-XXXXXX.jpg" in the core's temporary folder, or an
    // empty URL. The files are never removed by the program.
    Q_INVOKABLE QUrl getImageUrl() const;
    // formatForPasting has no effect.
    Q_INVOKABLE QString getDialpadText(const QString& acceptedChars, bool formatForPasting);
    Q_INVOKABLE QString getDialpadText(const QString& acceptedChars);
    Q_INVOKABLE QString getPhoneNumberForContactCard(const QString& acceptedChars);
    Q_INVOKABLE QString getPhoneNumberOrTelUri();

private:
    QString clipboardText() const;
    void checkCharacterSet(const QString& acceptedChars) const;

    QChar m_ToneKey = QLatin1Char('#');
    QPointer<QClipboard> m_Clipboard;
};

} // namespace Utils
