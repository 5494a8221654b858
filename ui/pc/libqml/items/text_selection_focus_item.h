#pragma once

#include <QQuickItem>

namespace QML {

// Hands the text selected in a non-editable view to the input-method system, so that the
// platform's selection services see it.
class TextSelectionFocusItem : public QQuickItem
{
    Q_OBJECT
    Q_PROPERTY(QString selectedText READ getSelectedText WRITE setSelectedText NOTIFY selectedTextChanged)
public:
    explicit TextSelectionFocusItem(QQuickItem* parent = nullptr);

    QString getSelectedText() const;
    void setSelectedText(const QString& text);

    QVariant inputMethodQuery(Qt::InputMethodQuery query) const override;

signals:
    void selectedTextChanged();

private:
    QString m_SelectedText;
};

} // namespace QML
