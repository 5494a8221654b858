#pragma once

#include <QList>
#include <QMetaObject>
#include <QObject>
#include <QPointer>
#include <QString>

namespace Utils {

// Cut, copy, paste and select-all for the focused QML text field of a window; a child of
// that window. The field is any text input item (TextInput, TextField, TextEdit): the handler
// reads its text, selection, read-only and echo mode through its properties, so the states
// follow the field and the clipboard without the view pushing them.
class TextFieldActionsHandler : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QString selectedText READ getSelectedText WRITE setSelectedText NOTIFY selectedTextChanged)
    Q_PROPERTY(bool canCut READ canCut NOTIFY actionStatesChanged)
    Q_PROPERTY(bool canCopy READ canCopy NOTIFY actionStatesChanged)
    Q_PROPERTY(bool canPaste READ canPaste NOTIFY actionStatesChanged)
    Q_PROPERTY(bool canSelectAll READ canSelectAll NOTIFY actionStatesChanged)
public:
    explicit TextFieldActionsHandler(QObject* parent);
    ~TextFieldActionsHandler() override;

    // The field gaining the focus becomes the one served; the served field losing it
    // leaves the handler without a field.
    Q_INVOKABLE void setEnabled(bool enabled, QObject* textInput);
    // The field whose context menu is about to open becomes the one served, focused or not.
    Q_INVOKABLE void checkContext(QObject* textInput);

    QObject* getTextInput() const;
    QString getSelectedText() const;
    void setSelectedText(const QString& text);

    bool canCut() const;
    bool canCopy() const;
    bool canPaste() const;
    bool canSelectAll() const;

public slots:
    void cut();
    void copy();
    void paste();
    void selectAll();

signals:
    void selectedTextChanged();
    void actionStatesChanged();

private slots:
    void updateStates();
    void onClipboardChanged();

private:
    void setTextInput(QObject* textInput);
    bool isMasked() const;
    bool isReadOnly() const;
    bool hasSelection() const;

    QPointer<QObject> m_TextInput;
    QList<QMetaObject::Connection> m_InputConnections;
    QString m_SelectedText;
    // Read once per clipboard change: on X11 each read may wait for another program.
    bool m_ClipboardHasText = false;
    bool m_CanCut = false;
    bool m_CanCopy = false;
    bool m_CanPaste = false;
    bool m_CanSelectAll = false;
};

} // namespace Utils
