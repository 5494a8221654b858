#pragma once

#include <QByteArray>
#include <QString>

namespace Kwo {

// A byte string in which null (never set) differs from empty.
class Bytes
{
public:
    Bytes() = default;
    Bytes(const QByteArray& bytes) : m_Bytes(bytes), m_Null(bytes.isNull()) {}
    Bytes(const char* text) : m_Bytes(text), m_Null(text == nullptr) {}
    // UTF-8 of the text; a null QString gives a null string.
    static Bytes fromString(const QString& text)
    {
        return text.isNull() ? Bytes() : Bytes(text.toUtf8());
    }

    bool isNull() const { return m_Null; }
    bool isEmpty() const { return m_Bytes.isEmpty(); }
    int size() const { return m_Bytes.size(); }
    const QByteArray& toByteArray() const { return m_Bytes; }
    QString toString() const { return m_Null ? QString() : QString::fromUtf8(m_Bytes); }
    // "true" only; absent or anything else is false.
    bool toBool() const { return m_Bytes == "true"; }

private:
    QByteArray m_Bytes;
    bool m_Null = true;
};

} // namespace Kwo
