#pragma once

#include "libqml/window/window.h"

#include <QPointer>
#include <QStringList>

namespace Utils {
class ShortcutHandler;
}

namespace QML {

// The About window: product information, licence and legal notices, with hidden developer
// links on the information page.
class About : public Window
{
    Q_OBJECT
    Q_PROPERTY(QString productName READ getProductName CONSTANT)
    Q_PROPERTY(QString organizationName READ getOrganizationName CONSTANT)
    Q_PROPERTY(int buildYear READ getBuildYear CONSTANT)
    Q_PROPERTY(QString qtversionInfo READ getQtVersionInfo CONSTANT)
    Q_PROPERTY(QString xkoBuildInfo READ getXkoBuildInfo CONSTANT)

public:
    About(Utils::ShortcutHandler* shortcutHandler, bool alwaysOnTop, QWindow* parent = nullptr);
    ~About() override;

    QString getProductName() const;
    QString getOrganizationName() const;
    int getBuildYear() const;
    QString getQtVersionInfo() const;
    QString getXkoBuildInfo() const;
    Utils::ShortcutHandler* getShortcutHandler() const;

    QSize computeMinimumSize() const override;
    QSize computeMaximumSize() const override;

    // The handler's names followed by the window's own; empty without a handler.
    Q_INVOKABLE QStringList activeShortcuts() const;
    Q_INVOKABLE void shortcutLinkClicked(const QString& name);

signals:
    void shortcutsChanged();
    void showSessionDebugWindow();

protected:
    bool event(QEvent* event) override;

private:
    void updateTitle();

    QPointer<Utils::ShortcutHandler> m_ShortcutHandler;
    const QStringList m_OwnShortcuts;
};

} // namespace QML
