#pragma once

#include "libqml/window/window.h"

#include <QPointer>

namespace QML {

// The process-wide developer window that lists QML warnings; made on first use.
class QmlLoggerWindow : public Window
{
    Q_OBJECT
    Q_PROPERTY(bool alwaysShowOnStartup READ getAlwaysShowOnStartup WRITE setAlwaysShowOnStartup NOTIFY
                   alwaysShowOnStartupChanged)

public:
    static QmlLoggerWindow* instance();
    static void destroyInstance();

    ~QmlLoggerWindow() override;

    bool getAlwaysShowOnStartup() const;
    void setAlwaysShowOnStartup(bool show);

signals:
    void alwaysShowOnStartupChanged(bool show);

private:
    explicit QmlLoggerWindow(QWindow* parent = nullptr);

    static QPointer<QmlLoggerWindow> s_Instance;
};

} // namespace QML
