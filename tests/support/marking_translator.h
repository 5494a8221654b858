#pragma once

#include <QByteArray>
#include <QCoreApplication>
#include <QString>
#include <QTranslator>

namespace TestSupport {

// Translates every text of one translation context to "T:<text>" while it is installed, so a
// test sees which texts follow a language change. Installs itself; uninstalls when destroyed.
class MarkingTranslator : public QTranslator
{
public:
    explicit MarkingTranslator(const QByteArray& context) : m_Context(context)
    {
        QCoreApplication::installTranslator(this);
    }
    QString translate(const char* context, const char* sourceText, const char*, int) const override
    {
        if (m_Context != context)
            return QString();
        return QStringLiteral("T:") + QLatin1String(sourceText);
    }
    bool isEmpty() const override { return false; }

private:
    QByteArray m_Context;
};

} // namespace TestSupport
