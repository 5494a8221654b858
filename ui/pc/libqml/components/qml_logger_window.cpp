#include "libqml/components/qml_logger_window.h"

#include <Kwo/Core/Logging/Logger.h>

#include <QQmlError>

namespace QML {

QPointer<QmlLoggerWindow> QmlLoggerWindow::s_Instance;

QmlLoggerWindow* QmlLoggerWindow::instance()
{
    if (!s_Instance)
        s_Instance = new QmlLoggerWindow();
    return s_Instance;
}

void QmlLoggerWindow::destroyInstance()
{
    delete s_Instance.data();
    s_Instance = nullptr;
}

QmlLoggerWindow::QmlLoggerWindow(QWindow* parent)
    : QQuickView(parent)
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
