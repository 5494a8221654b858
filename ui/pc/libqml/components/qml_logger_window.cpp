#include "libqml/components/qml_logger_window.h"

#include "Utils/shared_qml_engine_helper.h"

#include <Kwo/Core/Logging/Logger.h>

#include <QQmlError>

namespace QML {

QPointer<QmlLoggerWindow> QmlLoggerWindow::s_Instance;

QmlLoggerWindow* QmlLoggerWindow::instance()
{
    if (!s_Instance) {
        // On the shared engine, so the window hears the one "Logger" the other windows use.
        QQmlEngine* engine = Utils::SharedQmlEngineHelper::getSharedQmlEngine();
        if (engine) {
            s_Instance = new QmlLoggerWindow(engine);
        } else {
            KWO_LOG(4) << "Utils::SharedQmlEngineHelper::getSharedQmlEngine()"
                       << " failed. continue with failed assertion";
            s_Instance = new QmlLoggerWindow();
        }
    }
    return s_Instance;
}

void QmlLoggerWindow::destroyInstance()
{
    delete s_Instance.data();
    s_Instance = nullptr;
}

QmlLoggerWindow::QmlLoggerWindow(QQmlEngine* engine)
    : QQuickView(engine, nullptr)
{
    load();
}

QmlLoggerWindow::QmlLoggerWindow()
    : QQuickView()
{
    load();
}

void QmlLoggerWindow::load()
{
    setTitle(QStringLiteral("QML Logger"));
    setResizeMode(QQuickView::SizeRootObjectToView);
    setSource(QUrl(QStringLiteral("qrc:/windows/QmlLoggerWindow/QmlLoggerWindow.qml")));
    for (const QQmlError& error : errors())
        KWO_LOG(4) << "QmlLoggerWindow: " << error.toString();
    resize(600, 800);
}

QmlLoggerWindow::~QmlLoggerWindow() = default;

} // namespace QML
