#pragma once

#include <QObject>
#include <QtGui/qwindowdefs.h>

namespace Zelq {
namespace Utils {

class NativeEventObserver : public QObject
{
    Q_OBJECT
public:
    explicit NativeEventObserver(QObject* parent = nullptr);

signals:
    // Linux has no source for these: only the simulation's control object emits them.
    void windowNCAreaClicked(WId window);
    void desktopVisibleChanged(bool visible);
};

} // namespace Utils
} // namespace Zelq
