#pragma once

#include <QPointer>
#include <QQuickView>

namespace QML {

// The process-wide developer window that lists QML warnings; made on first use.
class QmlLoggerWindow : public QQuickView
{
    Q_OBJECT
public:
    static QmlLoggerWindow* instance();
    static void destroyInstance();

    ~QmlLoggerWindow() override;

private:
    explicit QmlLoggerWindow(QQmlEngine* engine);
    QmlLoggerWindow();
    void load();

    static QPointer<QmlLoggerWindow> s_Instance;
};

} // namespace QML
