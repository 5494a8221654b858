#pragma once

#include <QObject>

namespace Zelq {
namespace Actions {

// Votes on whether core actions may run.
class Enabler : public QObject
{
    Q_OBJECT
public:
    explicit Enabler(QObject* parent = nullptr);
    ~Enabler() override;

signals:
    void enable(bool enabled);
};

} // namespace Actions
} // namespace Zelq
