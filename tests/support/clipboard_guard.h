#pragma once

#include <QClipboard>
#include <QGuiApplication>
#include <QString>

namespace TestSupport {

// Puts the clipboard's text back as it found it.
class ClipboardGuard
{
public:
    ClipboardGuard() : m_Text(QGuiApplication::clipboard()->text()) {}
    ~ClipboardGuard() { QGuiApplication::clipboard()->setText(m_Text); }
    ClipboardGuard(const ClipboardGuard&) = delete;
    ClipboardGuard& operator=(const ClipboardGuard&) = delete;

private:
    QString m_Text;
};

} // namespace TestSupport
