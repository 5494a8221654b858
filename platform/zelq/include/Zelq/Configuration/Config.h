#pragma once

#include <QMap>
#include <QObject>
#include <QVariant>

namespace Zelq {
namespace Configuration {

// Configuration values delivered by the (simulated) server. A missing key gives an
// invalid QVariant, which reads as false/0/"".
class Config : public QObject
{
    Q_OBJECT
public:
    explicit Config(const QMap<int, QVariant>& values = {}, QObject* parent = nullptr);

    virtual QVariant value(int key) const;

private:
    QMap<int, QVariant> m_Values;
};

} // namespace Configuration
} // namespace Zelq
