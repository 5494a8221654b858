#pragma once

// What font families a window really draws its texts in: for a Qt Quick window every shown
// item with a font and some text, for a widget window every shown widget with text. The
// family is the one the font database matched (QFontInfo), so a family that is asked for
// but not installed shows as the fallback that is drawn instead.

#include <QAbstractButton>
#include <QFontInfo>
#include <QLabel>
#include <QLineEdit>
#include <QQuickItem>
#include <QQuickWindow>
#include <QSet>
#include <QString>
#include <QWidget>

namespace TestSupport {

struct FontUse
{
    QString family;
    // Where it was found: the item's object name or class, and its text.
    QString where;
};

inline QString textOf(const QObject* object)
{
    for (const char* name : {"text", "placeholderText"}) {
        const QVariant value = object->property(name);
        if (value.canConvert<QString>() && !value.toString().isEmpty())
            return value.toString();
    }
    return QString();
}

inline void collectQuickFonts(QQuickItem* item, QList<FontUse>& uses)
{
    if (!item || !item->isVisible() || item->opacity() <= 0.0)
        return;
    const QVariant font = item->property("font");
    const QString text = textOf(item);
    if (font.canConvert<QFont>() && !text.isEmpty()) {
        const QString name = item->objectName().isEmpty() ? QString::fromLatin1(item->metaObject()->className())
                                                          : item->objectName();
        uses.append({QFontInfo(font.value<QFont>()).family(), name + QLatin1String(": ") + text.left(40)});
    }
    for (QQuickItem* child : item->childItems())
        collectQuickFonts(child, uses);
}

inline QList<FontUse> fontsOf(QQuickWindow* window)
{
    QList<FontUse> uses;
    if (window)
        collectQuickFonts(window->contentItem(), uses);
    return uses;
}

inline QList<FontUse> fontsOf(QWidget* window)
{
    QList<FontUse> uses;
    if (!window)
        return uses;
    QList<QWidget*> widgets = window->findChildren<QWidget*>();
    widgets.prepend(window);
    for (QWidget* widget : widgets) {
        if (!widget->isVisible())
            continue;
        QString text;
        if (auto* label = qobject_cast<QLabel*>(widget))
            text = label->text();
        else if (auto* button = qobject_cast<QAbstractButton*>(widget))
            text = button->text();
        else if (auto* line = qobject_cast<QLineEdit*>(widget))
            text = line->text().isEmpty() ? line->placeholderText() : line->text();
        if (text.isEmpty())
            continue;
        uses.append({widget->fontInfo().family(),
                     QString::fromLatin1(widget->metaObject()->className()) + QLatin1String(": ") + text.left(40)});
    }
    return uses;
}

// The uses whose family is not the expected one, one line each.
inline QStringList otherFamilies(const QList<FontUse>& uses, const QString& family)
{
    QStringList lines;
    for (const FontUse& use : uses)
        if (use.family != family)
            lines << use.family + QLatin1String(" in ") + use.where;
    return lines;
}

} // namespace TestSupport
