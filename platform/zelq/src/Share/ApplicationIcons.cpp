/*
 * Makes a plain one-colour 32 by 32 icon whose hue, 0 to 359, comes from the target's hash mixed
 * with the process id.
 */
#include <Zelq/Share/ApplicationIcons.h>

#include <QColor>
#include <QHash>

namespace Zelq {
namespace Share {

ApplicationIcons::ApplicationIcons(QObject* parent) : QObject(parent) {}

QImage ApplicationIcons::getApplicationIcon(const QString& target, qint64 pid) const
{
    if (target.isEmpty())
        return QImage();
    QImage icon(32, 32, QImage::Format_ARGB32);
    icon.fill(QColor::fromHsv(int((qHash(target) ^ uint(pid)) % 360), 160, 200));
    return icon;
}

} // namespace Share
} // namespace Zelq
