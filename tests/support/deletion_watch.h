#pragma once

// For code that ends a conversation from inside the conversation itself: a slot of its state
// object or a handler in its window. DeletionWatch records whether either object went while
// that code was running; addHandlerItem puts a QML item of the test's own into a window's
// view, in the context of the window's root object, so that its handlers run in that window.

#include <QObject>
#include <QQmlComponent>
#include <QQmlContext>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickView>
#include <QString>
#include <QUrl>

#include <functional>

namespace TestSupport {

class DeletionWatch : public QObject
{
    Q_OBJECT
public:
    DeletionWatch(QObject* state, QObject* window)
    {
        connect(state, &QObject::destroyed, this, [this] { stateGoneWhileRunning |= running; });
        connect(window, &QObject::destroyed, this, [this] { windowGoneWhileRunning |= running; });
    }
    // A gesture that runs no event loop: running for as long as it takes.
    void run(const std::function<void()>& gesture)
    {
        begin();
        gesture();
        end();
    }
    bool running = false;
    int finished = 0;
    bool stateGoneWhileRunning = false;
    bool windowGoneWhileRunning = false;

public slots:
    void begin() { running = true; }
    void end()
    {
        running = false;
        ++finished;
    }
};

// Null with `error` set when the item cannot be made. The item fills the view above its content.
inline QQuickItem* addHandlerItem(QQuickView* window, const QByteArray& qml, QString* error)
{
    QQuickItem* content = window ? window->contentItem() : nullptr;
    if (!content || !window->rootObject()) {
        *error = QStringLiteral("the window has no view yet");
        return nullptr;
    }
    QQmlComponent component(window->engine());
    component.setData(qml, QUrl(QStringLiteral("qrc:/tests/HandlerItem.qml")));
    QObject* created = component.beginCreate(QQmlEngine::contextForObject(window->rootObject()));
    auto* item = qobject_cast<QQuickItem*>(created);
    if (!item) {
        *error = component.errorString();
        delete created;
        return nullptr;
    }
    item->setParent(content);
    item->setParentItem(content);
    item->setZ(1000);
    component.completeCreate();
    return item;
}

} // namespace TestSupport
