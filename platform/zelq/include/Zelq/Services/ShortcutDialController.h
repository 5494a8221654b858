#pragma once

#include <QObject>
#include <QString>

namespace Zelq {
namespace Services {

class ShortcutDialController : public QObject
{
    Q_OBJECT
public:
    explicit ShortcutDialController(QObject* parent = nullptr);

public slots:
    void shortcutKeySequenceChanged();

signals:
    // Receivers set accepted; only direct connections can do so.
    void callToAddress(const QString& address, bool& accepted, bool confirmationRequired);
};

} // namespace Services
} // namespace Zelq
