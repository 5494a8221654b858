#pragma once

#include <QObject>
#include <QPointer>
#include <QString>

class QWidget;

namespace Utils {

class TextFieldActionsHandler;

// Lets a widget line edit or text edit be the current text context of a window's text-field
// actions, as the QML text fields are. The adapter is a child of its editor.
class TextEditingAdapter : public QObject
{
    Q_OBJECT
    Q_PROPERTY(bool readOnly READ isReadOnly CONSTANT)
    Q_PROPERTY(bool canPaste READ canPaste CONSTANT)
    Q_PROPERTY(QString selectedText READ selectedText NOTIFY selectedTextChanged)
public:
    TextEditingAdapter(QObject* editor, TextFieldActionsHandler* handler);

    // An adapter for every line edit and text edit below widget; editors are not searched.
    static void createAdapters(QWidget* widget, TextFieldActionsHandler* handler);

    bool isReadOnly() const;
    bool canPaste() const;
    QString selectedText() const;

signals:
    void selectedTextChanged();
    void canPasteChanged();

public slots:
    void copy();
    void cut();
    void paste();
    void selectAll();
    void onSelectionChanged();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QPointer<QObject> m_Editor;
    QPointer<TextFieldActionsHandler> m_Handler;
};

} // namespace Utils
