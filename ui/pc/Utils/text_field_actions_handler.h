#pragma once

#include <QList>
#include <QMetaObject>
#include <QObject>
#include <QPointer>
#include <QString>

class QAction;

namespace Utils {

// Cut, copy, paste and select-all for the text field that currently has the focus. Fields
// register themselves on focus and unregister on focus loss; the handler then talks to the
// current one only through its meta-object (methods "cut", "copy", "paste", "handlePaste",
// "selectAll"; properties "selectedText", "readOnly", "canPaste", "handlingPaste").
class TextFieldActionsHandler : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QString selectedText READ getSelectedText WRITE setSelectedText NOTIFY selectedTextChanged)
    // The four states together, for views that bind to them.
    Q_PROPERTY(bool canCut READ canCut NOTIFY actionStatesChanged)
    Q_PROPERTY(bool canCopy READ canCopy NOTIFY actionStatesChanged)
    Q_PROPERTY(bool canPaste READ canPaste NOTIFY actionStatesChanged)
    Q_PROPERTY(bool canSelectAll READ canSelectAll NOTIFY actionStatesChanged)
public:
    explicit TextFieldActionsHandler(QObject* parent);
    ~TextFieldActionsHandler() override;

    // The field gaining the focus becomes current; the current field losing it leaves the
    // handler without one.
    Q_INVOKABLE void setEnabled(bool enabled, QObject* context);
    // True when the field is the current one.
    Q_INVOKABLE bool checkContext(QObject* context) const;

    QObject* getTextInput() const;
    QString getSelectedText() const;
    void setSelectedText(const QString& text);

    bool isCopyEnabled() const;
    bool isCutEnabled() const;
    bool isPasteEnabled() const;
    bool isSelectAllEnabled() const;
    bool canCut() const { return isCutEnabled(); }
    bool canCopy() const { return isCopyEnabled(); }
    bool canPaste() const { return isPasteEnabled(); }
    bool canSelectAll() const { return isSelectAllEnabled(); }

    // New actions for a context menu, children of parent: Cut and Copy while text is
    // selected (enabled when flag is false), Paste while the clipboard holds text, a
    // separator and Select All.
    QList<QAction*> getActions(QObject* parent, bool flag) const;

public slots:
    void copy();
    void cut();
    void paste();
    void selectAll();

signals:
    void selectedTextChanged();
    void copyEnabled(bool enabled);
    void cutEnabled(bool enabled);
    void pasteEnabled(bool enabled);
    void selectAllEnabled(bool enabled);
    void actionStatesChanged();

private slots:
    void onClipboardChanged();
    void onContextDestroyed(QObject* context);
    void onContextChanged();

private:
    bool hasMethod(const char* signature) const;
    bool isMasked() const;
    void emitAllStates();
    void noteStates();
    void watchContext();

    QPointer<QObject> m_Context;
    QObject* m_ContextAddress = nullptr;
    QList<QMetaObject::Connection> m_ContextConnections;
    QString m_SelectedText;
    // Last states seen, so views binding to the four are told only of changes.
    unsigned m_States = 0;
};

} // namespace Utils
