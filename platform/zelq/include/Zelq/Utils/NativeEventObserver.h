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

    // True while the computer is going to sleep; only the simulation's control object sets it.
    bool isSleeping() const;
    void setSleeping(bool sleeping);

signals:
    // Linux has no source for these: only the simulation's control object emits them.
    void windowNCAreaClicked(WId window);
    void desktopVisibleChanged(bool visible);

private:
    bool m_Sleeping = false;
};

} // namespace Utils
} // namespace Zelq
