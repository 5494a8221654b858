#include "libqml/components/style_view.h"

#include <Kwo/Core/Logging/Logger.h>

#include <QQmlError>

namespace QML {

StyleView* StyleView::s_Instance = nullptr;

StyleView::StyleView(QWindow* parent)
    : QQuickView(parent)
{
    setTitle(QStringLiteral("Style view"));
    setResizeMode(QQuickView::SizeViewToRootObject);
    setMinimumSize(QSize(375, 400));
    s_Instance = this;
}

StyleView::~StyleView()
{
    if (s_Instance == this)
        s_Instance = nullptr;
}

StyleView* StyleView::instance()
{
    return s_Instance;
}

bool StyleView::activate()
{
    setSource(QUrl(QStringLiteral("qrc:/windows/StyleView.qml")));
    for (const QQmlError& error : errors())
        KWO_LOG(4) << "StyleView: " << error.toString();
    return status() == QQuickView::Ready;
}

bool StyleView::event(QEvent* event)
{
    const bool result = QQuickView::event(event);
    // A closed style view is gone; the next shortcut makes a new one.
    if (event->type() == QEvent::Close && event->isAccepted())
        deleteLater();
    return result;
}

} // namespace QML
