#pragma once

#include "Utils/comms_ui_defs.h"

#include <QMetaObject>
#include <QObject>
#include <QPointer>
#include <QUuid>

namespace QML {
class Window;
}

namespace Utils {

// One tab of a conversation window or of the main window's tab area: its identity, title,
// active flag and where it is shown.
class TabData : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QString id READ getIdText CONSTANT)
    Q_PROPERTY(QString title READ getTitle WRITE setTitle NOTIFY titleChanged)
    Q_PROPERTY(bool isActiveTab READ isActiveTab WRITE setIsActiveTab NOTIFY isActiveTabChanged)
    Q_PROPERTY(Utils::CommsUIDefs::UiShowMode uiShowMode READ getUiShowMode WRITE setUiShowMode
                   NOTIFY uiShowModeChanged)
    Q_PROPERTY(QString iconPath READ getIconPath NOTIFY iconPathChanged)
public:
    explicit TabData(QObject* parent = nullptr);

    QUuid getId() const { return m_Id; }
    QString getIdText() const { return m_Id.toString(); }
    // The override when there is one, else the title.
    QString getTitle() const;
    void setTitle(const QString& title);
    void setTitleOverride(const QString& title);
    bool isActiveTab() const { return m_IsActiveTab; }
    void setIsActiveTab(bool active);
    CommsUIDefs::UiShowMode getUiShowMode() const { return m_UiShowMode; }
    void setUiShowMode(CommsUIDefs::UiShowMode mode);
    QML::Window* getWindow() const;

    virtual QString getIconPath() const { return QString(); }
    // Follows the window that shows the tab; with closeWithWindow the tab's closeWindow()
    // closes it.
    virtual void connectWindowSpecificSignals(QML::Window* window, bool closeWithWindow);
    virtual void disconnectWindowSpecificSignals();

public slots:
    virtual bool closeUi();

signals:
    void isActiveTabChanged(bool active);
    void uiShowModeChanged();
    void closeTab();
    void closeWindow();
    void titleChanged(QString title);
    void uiShowChanged(bool shown);
    void detachTab();
    void iconPathChanged();

private:
    void storeTitle(QString& field, const QString& text);

    QUuid m_Id;
    QString m_Title;
    QString m_TitleOverride;
    bool m_IsActiveTab = false;
    CommsUIDefs::UiShowMode m_UiShowMode = CommsUIDefs::NoUiShown;
    QPointer<QML::Window> m_Window;
    QMetaObject::Connection m_CloseWindowConnection;
};

} // namespace Utils
