#pragma once

#include <QMap>
#include <QObject>
#include <QString>

namespace Zelq {
namespace Utils {

class OnTheFlyBrandingParser : public QObject
{
    Q_OBJECT
public:
    explicit OnTheFlyBrandingParser(QObject* parent = nullptr);

    // The parser made last, or null; the simulated service delivers branding through it.
    static OnTheFlyBrandingParser* instance();

public slots:
    // Colours handed out with the sign-in.
    void parseColors(const QMap<QString, QString>& colors) { emit colorsParsed(colors); }
    // A slot cannot share the signal's name; this one forwards to imageDownloadingFinished().
    void onImageDownloadingFinished();

signals:
    void colorsParsed(const QMap<QString, QString>& colors);
    void imagesSourceParsed(const QString& source);
    void imageDownloadingFinished();
};

} // namespace Utils
} // namespace Zelq
