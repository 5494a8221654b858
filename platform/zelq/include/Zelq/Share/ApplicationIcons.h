#pragma once

#include <QImage>
#include <QObject>
#include <QString>

namespace Zelq {
namespace Share {

// Icons of the applications that can be shared; a child of the session.
class ApplicationIcons : public QObject
{
    Q_OBJECT
public:
    explicit ApplicationIcons(QObject* parent = nullptr);

    // A generated square icon for the target; null for an empty target.
    QImage getApplicationIcon(const QString& target, qint64 pid) const;
};

} // namespace Share
} // namespace Zelq
