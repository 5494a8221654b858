#pragma once

#include <QList>
#include <QPair>
#include <QString>

namespace Kwo {
namespace Xml {

// An XML element by value; a default-constructed one is null.
class Element
{
public:
    Element() = default;
    explicit Element(const QString& name, const QString& text = QString())
        : m_Name(name)
        , m_Text(text)
    {
    }

    bool isNull() const { return m_Name.isEmpty(); }
    bool isEmpty() const { return isNull(); }
    // The local name, without a namespace prefix.
    QString name() const { return m_Name; }
    // The element's own character data.
    QString text() const { return m_Text; }
    // The attribute's value by local name, whatever its namespace; null when absent.
    QString attribute(const QString& name) const;
    bool hasAttribute(const QString& name) const;
    // In document order.
    const QList<Element>& children() const { return m_Children; }

    void setAttribute(const QString& name, const QString& value);
    void appendChild(const Element& child) { m_Children.append(child); }
    void appendText(const QString& text) { m_Text += text; }

private:
    QString m_Name;
    QString m_Text;
    QList<QPair<QString, QString>> m_Attributes;
    QList<Element> m_Children;
};

} // namespace Xml
} // namespace Kwo
