#pragma once

#include <QObject>
#include <QString>
#include <QUrl>

namespace Zelq {
namespace Utils {

class OnTheFlyBrandingCacheHelper : public QObject
{
    Q_OBJECT
public:
    explicit OnTheFlyBrandingCacheHelper(QObject* parent = nullptr);

    // Files under writableDataPath() + "/branding/"; the folder is made when a path is asked for.
    static QUrl loginBgCacheFilePath();
    static QUrl onTheFlyBrandingColorsCSVFilePath();
    // Discards the cached colours and sign-in background.
    static void clearCachedContents();

public slots:
    void saveImagesToCache(const QString& source);

signals:
    void cachedImageChanged();
    void imageDownloadingFinished();
};

} // namespace Utils
} // namespace Zelq
