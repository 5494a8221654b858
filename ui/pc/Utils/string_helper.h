#pragma once

#include <Zelq/Utils/StringProvider.h>

#include <QDateTime>
#include <QString>
#include <QTime>

class QFont;

namespace Utils {

// Shared texts and formatting; also the core's text provider for participant lists.
class StringHelper : public Zelq::Utils::StringProvider
{
public:
    StringHelper() = default;
    // Unregisters itself from the core when it is still the registered provider.
    ~StringHelper() override;

    // Empty when variant is true, "Unknown" otherwise.
    QString text(bool variant) override;

    static int textWidth(const QString& text, const QFont& font);
    // "[+|-]hh:mm" applied to the current UTC time, marked as local time; an unreadable
    // offset shifts nothing.
    static QDateTime dateTimeFromUtcOffset(const QString& offset);
    static QString credentialTypeName(int type);
    static int levenshteinDistance(const QString& a, const QString& b);
    static QString decryptingContentText();
    static QString getVestoName(bool forUi);
    static QString getVestoMenuName();
    static QString passwordExpiryText(int days);
    static QString servicesText();
    static QString sizeText(qint64 bytes);
    static QString unsupportedFeatureText();
    static QString videoSizeName(int size);
    // The system locale's short time format without seconds.
    static QString formatTime(const QTime& time);
    // A time format with its seconds (and the separator before them) taken out.
    static QString timeFormatWithoutSeconds(const QString& format);
    static QString htmlToPlainText(const QString& html);
    static QString shareInitiateErrorText(int code);
    static QString shareConnectErrorText(int code);
    static QString shareStartErrorText(int code);
    static QString qorxErrorText(int type);
};

} // namespace Utils
