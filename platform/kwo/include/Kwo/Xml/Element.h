#pragma once

#include <QString>

namespace Kwo {
namespace Xml {

// An XML element by value; a default-constructed one is empty.
class Element
{
public:
    Element() = default;
    explicit Element(const QString& name, const QString& text = QString())
        : m_Name(name)
        , m_Text(text)
    {
    }

    bool isEmpty() const { return m_Name.isEmpty(); }
    QString name() const { return m_Name; }
    QString text() const { return m_Text; }

private:
    QString m_Name;
    QString m_Text;
};

} // namespace Xml
} // namespace Kwo
