#pragma once

#include "visual_items.h"
#include "libqml/utils/style.h"

// A list view in a shown window whose delegate is one chat row document, over a model the
// test gives, with the context the rows read (the window stub, the conversation state).

#include "register_types.h"

#include "blank_image_provider.h"
#include "Providers/pluvo_image_provider.h"

#include <quick_scene.h>

#include <QAbstractItemModel>
#include <QByteArray>
#include <QQmlComponent>
#include <QQmlContext>
#include <QQmlEngine>
#include <QQuickItem>
#include <QString>
#include <QTest>
#include <QUrl>

#include <memory>

namespace TestSupport {

class ChatRowView
{
public:
    // rowDocument: a resource path such as "windows/CommunicationsWindow/Chat/InfoMessageDelegate.qml".
    ChatRowView(const QString& rowDocument, QAbstractItemModel* model, QObject* conversationState = nullptr,
                bool daySections = false)
        : m_Scene(QSize(600, 600), Qt::white)
    {
        QML::registerTypes();
        // Avatars (blank) and the cloud attachments' file-type icons, as the
        // program's engine has them.
        m_Engine.addImageProvider(QStringLiteral("avatars"), new BlankImageProvider);
        m_Engine.addImageProvider(Providers::PluvoImageProvider::id(), new Providers::PluvoImageProvider);
        m_Engine.rootContext()->setContextProperty(QStringLiteral("newZulkStyle"), QML::Style::instance());
        m_Engine.rootContext()->setContextProperty(QStringLiteral("brandedImgs"),
                                                   QVariant::fromValue<QObject*>(nullptr));
        m_Engine.rootContext()->setContextProperty(QStringLiteral("commsSessionUiData"),
                                                   QVariant::fromValue<QObject*>(conversationState));
        QQmlComponent windowComponent(&m_Engine);
        windowComponent.setData("import QtQml 2.12\nQtObject { property string languageChangeProperty: \"\" }\n",
                                QUrl());
        m_Window.reset(windowComponent.create());
        m_Engine.rootContext()->setContextProperty(QStringLiteral("rootWindow"), m_Window.get());

        m_Row = std::make_unique<QQmlComponent>(&m_Engine, QUrl(QStringLiteral("qrc:/") + rowDocument));
        if (m_Row->isError()) {
            m_Error = m_Row->errorString();
            return;
        }
        QQmlComponent listComponent(&m_Engine);
        listComponent.setData(
            "import QtQuick 2.12\n"
            "ListView {\n"
            "    property Component rowDelegate\n"
            "    property bool daySections: false\n"
            "    width: 600; height: 600\n"
            "    delegate: rowDelegate\n"
            "    section.property: daySections ? \"date\" : \"\"\n"
            "    section.delegate: daySections ? separator : null\n"
            "    Component { id: separator; Loader { source: \"qrc:/windows/CommunicationsWindow/Chat/ChatDateSeparator.qml\" } }\n"
            "}\n",
            QUrl());
        m_List.reset(qobject_cast<QQuickItem*>(listComponent.beginCreate(m_Engine.rootContext())));
        if (!m_List) {
            m_Error = listComponent.errorString();
            return;
        }
        m_List->setProperty("rowDelegate", QVariant::fromValue<QObject*>(m_Row.get()));
        m_List->setProperty("daySections", daySections);
        m_List->setProperty("model", QVariant::fromValue<QObject*>(model));
        listComponent.completeCreate();
        m_List->setParentItem(m_Scene.root());
    }
    ~ChatRowView() { m_List.reset(); }
    ChatRowView(const ChatRowView&) = delete;
    ChatRowView& operator=(const ChatRowView&) = delete;

    QString error() const { return m_Error; }
    bool exposed() const { return m_Scene.exposed(); }
    QQuickWindow* window() { return m_Scene.window(); }
    QQuickItem* list() const { return m_List.get(); }
    QObject* rootWindow() const { return m_Window.get(); }

    // The delegate of a row, made when the row is in view; null otherwise.
    QQuickItem* row(int index) const
    {
        QQuickItem* item = nullptr;
        QMetaObject::invokeMethod(m_List.get(), "itemAtIndex", Q_RETURN_ARG(QQuickItem*, item), Q_ARG(int, index));
        return item;
    }

    // The first item under root with that object name, root included.
    static QQuickItem* find(QQuickItem* root, const QString& name) { return findVisualItem(root, name); }
    // The day separators in view.
    QList<QQuickItem*> separators() const
    {
        QList<QQuickItem*> result;
        collect(m_List.get(), QStringLiteral("dayText"), result);
        return result;
    }
    static void collect(QQuickItem* root, const QString& name, QList<QQuickItem*>& into)
    {
        for (QQuickItem* child : root->childItems()) {
            if (child->objectName() == name)
                into << child;
            collect(child, name, into);
        }
    }

private:
    QuickScene m_Scene;
    QQmlEngine m_Engine;
    std::unique_ptr<QObject> m_Window;
    std::unique_ptr<QQmlComponent> m_Row;
    std::unique_ptr<QQuickItem> m_List;
    QString m_Error;
};

// The first visible item under root with that object name, root included; null for none.
inline QQuickItem* shown(QQuickItem* root, const QString& name)
{
    QList<QQuickItem*> found;
    if (root && root->objectName() == name)
        found << root;
    if (root)
        ChatRowView::collect(root, name, found);
    for (QQuickItem* item : found)
        if (item->isVisible())
            return item;
    return nullptr;
}

// Clicks the item's centre with the mouse.
inline void click(QQuickWindow* window, QQuickItem* item)
{
    QTest::mouseClick(window, Qt::LeftButton, Qt::NoModifier, centreOf(item));
}

} // namespace TestSupport
