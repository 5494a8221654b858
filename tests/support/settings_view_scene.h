/*
 * Builds a settings document from QML text inside a real window, with C++ objects in the places a
 * settings window would fill. A test fills the provider's maps, can hand its rows to load() as
 * properties, and then looks up the drawn items with findQuickItem(). What the rows write arrives
 * in the provider's setters, which log it. The scene keeps one document at a time in a context of
 * its own, so item pointers from one load() are dead after the next.
 */
#pragma once

// Preference rows of the test's own and a shown Qt Quick window that draws them with the
// program's settings delegates, in the context a settings window gives them. Every Qt warning
// while the scene lives is collected.

#include "Providers/branded_image_provider.h"
#include "Utils/Settings/page_content_provider.h"
#include "Utils/Settings/settings_item.h"
#include "Utils/shared_qml_engine_helper.h"
#include "Utils/text_field_actions_handler.h"
#include "libqml/utils/style.h"

#include <qt_warnings.h>
#include <quick_scene.h>

#include <QMap>
#include <QQmlComponent>
#include <QQmlContext>
#include <QQmlEngine>
#include <QQuickItem>

#include <memory>

namespace TestSupport {

// Answers each row from its maps, by text id; records what the rows write.
class ViewFixtureProvider : public Utils::Settings::PageContentProvider
{
public:
    explicit ViewFixtureProvider(QObject* parent = nullptr) : PageContentProvider(parent) {}

    // The rows are made by the test.
    void populateSection(Utils::Settings::SettingsSection*, const Utils::Settings::SettingsConfig&, QObject*) override {}

    // The text id alone decides the answer: the bool makes no difference, and an id without an
    // entry gives an empty string.
    QString getDescriptionText(const Utils::Settings::SettingsItem* item, bool) const override
    {
        return descriptions.value(item->getTextId());
    }
    QString getInactiveText(const Utils::Settings::SettingsItem* item) const override
    {
        return inactiveTexts.value(item->getTextId());
    }
    QString getErrorText(const Utils::Settings::SettingsItem* item, bool) const override
    {
        return errors.value(item->getTextId());
    }
    QString getText(const Utils::Settings::SettingsItem* item, bool) const override
    {
        return texts.value(item->getTextId());
    }
    // Stores the text as well as logging it, so getText() returns the new value afterwards.
    // Writing "a" and then "b" to id 7 leaves two log entries and "b" in texts.
    bool setText(const Utils::Settings::SettingsItem* item, const QString& text) override
    {
        setTextCalls << qMakePair(int(item->getTextId()), text);
        texts.insert(item->getTextId(), text);
        return true;
    }
    // Unlike setText() this keeps no state beyond the log, and it accepts whatever index comes,
    // even one past the end of getValues().
    bool setIndex(const Utils::Settings::SettingsItem* item, int index) override
    {
        setIndexCalls << qMakePair(int(item->getTextId()), index);
        return true;
    }
    QStringList getValues(const Utils::Settings::SettingsItem* item, bool) const override
    {
        return values.value(item->getTextId());
    }

    // Changing a map emits no signal, so fill it before load() if the first drawing has to show
    // the value.
    QMap<int, QString> descriptions;
    QMap<int, QString> inactiveTexts;
    QMap<int, QString> errors;
    QMap<int, QString> texts;
    QMap<int, QStringList> values;
    QList<QPair<int, QString>> setTextCalls;
    QList<QPair<int, int>> setIndexCalls;
};

// A row with the properties of the proxy, credentials and ring-count rows.
class RichSettingsItem : public Utils::Settings::SettingsItem
{
    Q_OBJECT
    Q_PROPERTY(bool noProxy MEMBER noProxy NOTIFY noProxyChanged)
    Q_PROPERTY(bool systemProxy MEMBER systemProxy NOTIFY systemProxyChanged)
    Q_PROPERTY(bool clientProxy MEMBER clientProxy NOTIFY clientProxyChanged)
    Q_PROPERTY(QString server MEMBER server NOTIFY serverChanged)
    Q_PROPERTY(QString port MEMBER port NOTIFY portChanged)
    Q_PROPERTY(QString secureServer MEMBER secureServer NOTIFY secureServerChanged)
    Q_PROPERTY(QString securePort MEMBER securePort NOTIFY securePortChanged)
    Q_PROPERTY(QString username MEMBER username NOTIFY usernameChanged)
    Q_PROPERTY(QString password MEMBER password NOTIFY passwordChanged)
    Q_PROPERTY(int numberOfRingsRangeMin MEMBER numberOfRingsRangeMin CONSTANT)
    Q_PROPERTY(int numberOfRingsRangeMax MEMBER numberOfRingsRangeMax CONSTANT)
    Q_PROPERTY(QString numberOfRings MEMBER numberOfRings NOTIFY numberOfRingsChanged)
    Q_PROPERTY(bool useNumberOfRings MEMBER useNumberOfRings NOTIFY numberOfRingsChanged)
    Q_PROPERTY(QString forwardToPhoneNumber MEMBER forwardToPhoneNumber NOTIFY forwardToPhoneNumberChanged)
public:
    using SettingsItem::SettingsItem;

    // Assigning a member in C++ is silent; a write through the property, by setProperty() or from
    // QML, emits the notify signal when the value differs. The three proxy flags are independent
    // here: setting clientProxy leaves noProxy true until that is cleared too.
    bool noProxy = true;
    bool systemProxy = false;
    bool clientProxy = false;
    QString server;
    QString port;
    QString secureServer;
    QString securePort;
    QString username;
    QString password;
    // The range is declared CONSTANT, so bindings do not follow later changes; set it before
    // load().
    int numberOfRingsRangeMin = 0;
    int numberOfRingsRangeMax = 5;
    QString numberOfRings;
    bool useNumberOfRings = false;
    QString forwardToPhoneNumber;

signals:
    void noProxyChanged();
    void systemProxyChanged();
    void clientProxyChanged();
    void serverChanged();
    void portChanged();
    void secureServerChanged();
    void securePortChanged();
    void usernameChanged();
    void passwordChanged();
    // Serves numberOfRings and useNumberOfRings alike, so a change of either one makes bindings on
    // both evaluate again.
    void numberOfRingsChanged();
    void forwardToPhoneNumberChanged();
};

// What a window offers its documents as rootWindow.
class FixtureRootWindow : public QObject
{
    Q_OBJECT
    Q_PROPERTY(bool singleClickMode MEMBER singleClickMode NOTIFY singleClickModeChanged)
    Q_PROPERTY(QObject* textFieldActionsHandler READ actionsHandler CONSTANT)
    Q_PROPERTY(QString productName READ productName CONSTANT)
public:
    // Change this with setProperty() once a document is loaded; a plain assignment does not emit
    // singleClickModeChanged().
    bool singleClickMode = false;
    QObject* actionsHandler() const { return m_Handler.get(); }
    QString productName() const { return QStringLiteral("Kestrov Connect"); }

signals:
    void singleClickModeChanged();
    void ncAreaClicked();

private:
    std::unique_ptr<Utils::TextFieldActionsHandler> m_Handler{new Utils::TextFieldActionsHandler(nullptr)};
};

class SettingsViewScene
{
public:
    explicit SettingsViewScene(const QSize& size = QSize(400, 600)) : m_Scene(size, Qt::white)
    {
        // The engine is shared and not owned here. The properties go into a child context, so they
        // stay out of the engine's root context and end with the scene.
        QQmlEngine* engine = Utils::SharedQmlEngineHelper::getSharedQmlEngine();
        m_Context.reset(new QQmlContext(engine));
        m_Context->setContextProperty(QStringLiteral("newZulkStyle"), QML::Style::instance());
        m_Context->setContextProperty(QStringLiteral("brandedImgs"), Providers::BrandedImageProvider::instance());
        m_Context->setContextProperty(QStringLiteral("languageChangeProperty"), QString());
        // The context keeps the address of this member, so the scene must stay where it was made;
        // copying is deleted below.
        m_Context->setContextProperty(QStringLiteral("rootWindow"), &rootWindow);
        m_Context->setContextProperty(QStringLiteral("_inContentBackground"), true);
    }
    ~SettingsViewScene()
    {
        // The document goes before the context its bindings are evaluated in. Both go while the
        // window still exists, because the members are destroyed after this body.
        m_Object.reset();
        m_Context.reset();
    }
    SettingsViewScene(const SettingsViewScene&) = delete;
    SettingsViewScene& operator=(const SettingsViewScene&) = delete;

    bool exposed() const { return m_Scene.exposed(); }
    QQuickWindow* window() { return m_Scene.window(); }
    QQmlContext* context() { return m_Context.get(); }
    QStringList warnings() const { return m_Warnings.lines(); }

    // Makes the document's root fill the window; properties are set before completion.
    QQuickItem* load(const QByteArray& qml, const QVariantMap& properties = {})
    {
        // The old document goes first, so a load that fails leaves the scene with none.
        m_Object.reset();
        QQmlComponent component(m_Context->engine());
        // The URL is the base for relative paths and the name in messages; the content comes from
        // qml.
        component.setData(qml, QUrl(QStringLiteral("qrc:/settings_view_scene.qml")));
        if (component.isError()) {
            m_Error = component.errorString();
            return nullptr;
        }
        // Until completeCreate() the object exists but its Component.onCompleted has not run, so
        // parent, size and properties are in place when it does.
        QObject* object = component.beginCreate(m_Context.get());
        if (!object) {
            m_Error = component.errorString();
            return nullptr;
        }
        // A root that is not an item gets no parent or size, yet it is still completed and kept,
        // and the result is null.
        auto* item = qobject_cast<QQuickItem*>(object);
        if (item) {
            // The visual parent draws the item but does not own it; m_Object deletes it.
            item->setParentItem(m_Scene.root());
            item->setSize(m_Scene.window()->size());
        }
        for (auto it = properties.cbegin(); it != properties.cend(); ++it)
            object->setProperty(it.key().toUtf8(), it.value());
        component.completeCreate();
        m_Object.reset(object);
        return item;
    }
    void unload() { m_Object.reset(); }
    QString error() const { return m_Error; }

    // Declared first and so destroyed last, after the context that points to it.
    FixtureRootWindow rootWindow;

private:
    // Stands before m_Scene so that collecting starts before the window is made and ends after it
    // is gone.
    QtWarningCollector m_Warnings;
    QuickScene m_Scene;
    std::unique_ptr<QQmlContext> m_Context;
    std::unique_ptr<QObject> m_Object;
    QString m_Error;
};

// The named item below root, through the visual tree.
inline QQuickItem* findQuickItem(QQuickItem* root, const QString& name)
{
    // Null in gives null out, so the result of one search can be passed straight to another.
    if (!root)
        return nullptr;
    if (root->objectName() == name)
        return root;
    // Depth first: a match deep below the first child wins over a second child of the same name.
    // Hidden items count as well.
    for (QQuickItem* child : root->childItems())
        if (QQuickItem* found = findQuickItem(child, name))
            return found;
    return nullptr;
}

} // namespace TestSupport
