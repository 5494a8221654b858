#pragma once

#include <QObject>
#include <QString>

namespace Zelq {
namespace Utils {

class OnTheFlyBrandingCacheHelper : public QObject
{
    Q_OBJECT
public:
    explicit OnTheFlyBrandingCacheHelper(QObject* parent = nullptr);

public slots:
    void saveImagesToCache(const QString& source);

signals:
    void cachedImageChanged();
    void imageDownloadingFinished();
};

} // namespace Utils
} // namespace Zelq
