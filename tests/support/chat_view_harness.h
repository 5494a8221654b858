/*
 * Loads a chat QML document on an engine of its own, with the context names and image providers it
 * needs, and feeds it the test's messages through a sorted model. The constructor does all the
 * loading; a test then checks ready(), or error() when loading failed, before it uses the other
 * readers. Those look into the live item tree by object name and property name, so renaming either
 * in the QML breaks them.
 */
#pragma once
// A chat history view over a message model, shown in a window of its own 50 pixels below its
// top (so a drag can leave the view upwards), with plain selectable rows of a fixed height in
// place of the real row parts; or the whole chat widget with its real rows, with the
// conversation state object when the test gives one. And what a test reads off its list.

#include "quick_scene.h"
#include "libqml/utils/style.h"

#include "register_types.h"

#include "blank_image_provider.h"
#include "Providers/pluvo_image_provider.h"

#include "Models/Chat/sorted_message_model.h"
#include "Utils/text_selection_helper.h"

#include <QDir>
#include <QFile>
#include <QQmlComponent>
#include <QQmlContext>
#include <QQmlEngine>
#include <QQuickItem>
#include <QTemporaryDir>
#include <QUrl>
#include <QVariantMap>

#include <algorithm>

#include <memory>

namespace TestSupport {

class ChatViewHarness
{
public:
    static constexpr int kRowHeight = 40;
    // The window is twice this taller than the view, leaving a margin above and below: a 400x600
    // view sits at y 50 to 650 in a 400x700 window.
    static constexpr int kTop = 50;

    // MessagesView gets the plain rows written by writeRow(); Widget keeps the rows it brings
    // itself.
    enum class Document { MessagesView, Widget };

    explicit ChatViewHarness(QAbstractItemModel* messages, const QVariantMap& properties = {},
                             const QSize& size = QSize(400, 600), Document document = Document::MessagesView,
                             QObject* conversationState = nullptr)
        : m_Scene(size + QSize(0, 2 * kTop), Qt::white)
    {
        QML::registerTypes();
        // The shared controls, as the program's engine finds them.
        m_Engine.addImportPath(QStringLiteral("qrc:/modules"));
        // Avatars (blank) and the cloud attachments' file-type icons, as the
        // program's engine has them.
        m_Engine.addImageProvider(QStringLiteral("avatars"), new BlankImageProvider);
        // The engine takes ownership of both providers, so they are not deleted here.
        m_Engine.addImageProvider(Providers::PluvoImageProvider::id(), new Providers::PluvoImageProvider);
        m_Sorted.setSourceModel(messages);
        m_Sorted.sort(0, Qt::AscendingOrder);
        const QUrl row = writeRow();
        m_Engine.rootContext()->setContextProperty(QStringLiteral("newZulkStyle"), QML::Style::instance());
        m_Engine.rootContext()->setContextProperty(QStringLiteral("brandedImgs"),
                                                   QVariant::fromValue<QObject*>(nullptr));
        // Without a state object the name is left undefined rather than set to null.
        if (conversationState)
            m_Engine.rootContext()->setContextProperty(QStringLiteral("commsSessionUiData"), conversationState);
        QQmlComponent windowComponent(&m_Engine);
        windowComponent.setData("import QtQml 2.12\nQtObject { property string languageChangeProperty: \"\" }\n",
                                QUrl());
        m_WindowStub.reset(windowComponent.create());
        m_Engine.rootContext()->setContextProperty(QStringLiteral("rootWindow"), m_WindowStub.get());
        const bool widget = document == Document::Widget;
        QQmlComponent component(&m_Engine, QUrl(widget ? QStringLiteral("qrc:/windows/CommunicationsWindow/Chat/ChatWidget.qml")
                                                       : QStringLiteral("qrc:/windows/CommunicationsWindow/Chat/ChatMessagesView.qml")));
        // Creation is split in two so that the properties, size and parent are in place before
        // completeCreate() runs the document's completion handlers.
        m_View.reset(qobject_cast<QQuickItem*>(component.beginCreate(m_Engine.rootContext())));
        if (!m_View) {
            m_Error = component.errorString();
            return;
        }
        QVariantMap initial{{QStringLiteral("messageModel"), QVariant::fromValue<QObject*>(&m_Sorted)},
                            {QStringLiteral("textSelectionHelper"), QVariant::fromValue<QObject*>(&m_Selection)}};
        if (!widget) {
            // Every row kind gets the same plain row, so the height does not depend on the message
            // type.
            for (const char* part : {"chatMessageDelegate", "infoMessageDelegate", "unsupportedFeatureMessageDelegate",
                                     "newMessagesBanner", "fileTransferDelegate", "attachmentDelegate"})
                initial.insert(QString::fromLatin1(part), row);
        }
        // Inserted last, so a test's value replaces a default of the same name, for instance one
        // of the row parts above.
        for (auto it = properties.begin(); it != properties.end(); ++it)
            initial.insert(it.key(), it.value());
        component.setInitialProperties(m_View.get(), initial);
        m_View->setSize(size);
        m_View->setY(kTop);
        m_View->setParentItem(m_Scene.root());
        component.completeCreate();
    }
    // The view goes first, while the models, context objects and engine it uses are still alive.
    // It is null when loading failed.
    ~ChatViewHarness()
    {
        if (m_View)
            m_View->setParentItem(nullptr);
        m_View.reset();
    }
    ChatViewHarness(const ChatViewHarness&) = delete;
    ChatViewHarness& operator=(const ChatViewHarness&) = delete;

    // Must be true before the readers below are used: atEnd(), following(), centre() and others
    // dereference the view or its list unchecked.
    bool ready() const { return m_View && m_Scene.exposed(); }
    QString error() const { return m_Error; }
    QQuickItem* view() const { return m_View.get(); }
    QQmlEngine* engine() { return &m_Engine; }
    QQuickWindow* window() { return m_Scene.window(); }
    QQuickItem* list() const { return m_View ? m_View->findChild<QQuickItem*>(QStringLiteral("history")) : nullptr; }
    Models::Chat::SortedMessageModel* sorted() { return &m_Sorted; }
    Utils::TextSelectionHelper* selection() { return &m_Selection; }

    bool atEnd() const { return list()->property("atYEnd").toBool(); }
    // The messages view itself, also inside the widget.
    QQuickItem* messagesView() const
    {
        // The widget exposes the inner view as a property; when the root has no such property, the
        // root is itself the messages view.
        QQuickItem* inner = m_View ? m_View->property("messagesView").value<QQuickItem*>() : nullptr;
        return inner ? inner : m_View.get();
    }
    bool following() const { return messagesView()->property("followMode").toBool(); }
    bool repositionPending() const { return messagesView()->property("repositionPending").toBool(); }

    // The id of the topmost row that shows at least half of itself.
    QString firstVisibleId() const
    {
        // Child order is not position order, so all rows are searched for the smallest y among
        // those whose middle is not above the viewport's top. With contentY 100 and rows 40 high,
        // the row at 40 (middle 60) is skipped and the row at 80 (middle 100) wins.
        QQuickItem* l = list();
        const qreal top = l->property("contentY").toReal();
        QQuickItem* best = nullptr;
        for (QQuickItem* row : l->property("contentItem").value<QQuickItem*>()->childItems()) {
            // Other children of the content item, which carry no message id, and hidden rows do
            // not count.
            if (!row->property("myMessageId").isValid() || !row->isVisible())
                continue;
            if (row->y() + row->height() / 2 < top)
                continue;
            if (!best || row->y() < best->y())
                best = row;
        }
        // Empty when no row qualifies.
        return best ? best->property("myMessageId").toString() : QString();
    }

    // The view's centre, in window coordinates.
    QPoint centre() const { return m_View->mapToScene(QPointF(m_View->width() / 2, m_View->height() / 2)).toPoint(); }
    // A point of the view, in window coordinates.
    QPoint at(qreal x, qreal y) const { return m_View->mapToScene(QPointF(x, y)).toPoint(); }

    // The list's items with that object name, top to bottom.
    QList<QQuickItem*> listItems(const QString& name) const
    {
        // Looks at direct children only, not at items nested inside a row. Rows scrolled out of
        // view may be included, since isVisible() says nothing about the viewport.
        QList<QQuickItem*> found;
        for (QQuickItem* item : list()->property("contentItem").value<QQuickItem*>()->childItems())
            if (item->objectName() == name && item->isVisible())
                found << item;
        std::sort(found.begin(), found.end(), [](QQuickItem* a, QQuickItem* b) { return a->y() < b->y(); });
        return found;
    }

private:
    // A row drawing the display text at a fixed height.
    QUrl writeRow()
    {
        // The file lives in the harness's temporary directory and is removed with it. An empty URL
        // comes back when it cannot be opened.
        QFile file(QDir(m_Rows.path()).filePath(QStringLiteral("PlainRow.qml")));
        if (!file.open(QIODevice::WriteOnly))
            return QUrl();
        // The functions are what the view's text selection calls on a row. positionAt() maps row
        // coordinates to the label first, and select() orders its ends, so a backward drag from 7
        // to 3 selects 3 to 7. A row without display text shows an empty string.
        file.write("import QtQuick 2.15\n"
                   "Item {\n"
                   "    id: base\n"
                   "    height: " + QByteArray::number(kRowHeight) + "\n"
                   "    readonly property Item selectableText: label\n"
                   "    function positionAt(x, y) { var p = base.mapToItem(label, x, y); return label.positionAt(p.x, p.y) }\n"
                   "    function select(start, end) { label.select(Math.min(start, end), Math.max(start, end)) }\n"
                   "    function selectAllText() { label.selectAll() }\n"
                   "    function deselect() { label.deselect() }\n"
                   "    function getSelection() { return label.selectedText }\n"
                   "    function selectWord() { label.selectWord() }\n"
                   "    TextEdit {\n"
                   "        id: label\n"
                   "        objectName: \"rowText\"\n"
                   "        anchors.fill: parent\n"
                   "        readOnly: true\n"
                   "        text: model.display !== undefined ? model.display : \"\"\n"
                   "    }\n"
                   "}\n");
        // The QFile closes on return, which flushes the text to disk before the view loads it.
        return QUrl::fromLocalFile(file.fileName());
    }

    // Members are destroyed in reverse order, so the engine outlives the window stub and the
    // models, and the row directory outlives the engine.
    QuickScene m_Scene;
    QTemporaryDir m_Rows;
    QQmlEngine m_Engine;
    std::unique_ptr<QObject> m_WindowStub;
    Models::Chat::SortedMessageModel m_Sorted;
    Utils::TextSelectionHelper m_Selection;
    std::unique_ptr<QQuickItem> m_View;
    QString m_Error;
};

} // namespace TestSupport
