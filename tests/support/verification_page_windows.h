#pragma once

// Stands in for the verification's browser window while it lives: each page becomes a plain
// window, which is remembered with its address; the program's own window comes back after.

#include "Utils/external_service_verification.h"

#include <QList>
#include <QPointer>
#include <QUrl>
#include <QWindow>

namespace TestSupport {

class VerificationPageWindows
{
public:
    VerificationPageWindows()
    {
        m_Previous = Utils::ExternalServiceVerification::setBrowserWindowFactory(
            [this](const QString& cachePath, const QUrl& url) {
                auto* window = new QWindow();
                window->resize(400, 300);
                m_Windows << window;
                m_Urls << url;
                m_CachePaths << cachePath;
                return window;
            });
    }
    ~VerificationPageWindows()
    {
        Utils::ExternalServiceVerification::setBrowserWindowFactory(m_Previous);
        for (const QPointer<QWindow>& window : m_Windows)
            delete window.data();
    }
    VerificationPageWindows(const VerificationPageWindows&) = delete;
    VerificationPageWindows& operator=(const VerificationPageWindows&) = delete;

    int count() const { return m_Windows.size(); }
    QWindow* window(int i) const { return m_Windows.value(i); }
    QUrl url(int i) const { return m_Urls.value(i); }
    QString cachePath(int i) const { return m_CachePaths.value(i); }

private:
    Utils::ExternalServiceVerification::BrowserWindowFactory m_Previous;
    QList<QPointer<QWindow>> m_Windows;
    QList<QUrl> m_Urls;
    QStringList m_CachePaths;
};

} // namespace TestSupport
