#include "zulk_application.h"

#include "Utils/connect_check.h"

ZULKApplication::ZULKApplication(int& argc, char** argv)
    : Application(argc, argv, false)
{
}

ZULKApplication::~ZULKApplication() = default;

// The sign-in and agreement windows of the full client are built on top of this.
bool ZULKApplication::createInitialWindow()
{
    // Queued, so the windows close after the sign-out request has been handed on.
    CHECKED_CONNECT(this, &Application::loggingOut, &m_WindowManager,
                    &Utils::WindowManager::cbSigningOut, Qt::QueuedConnection);
    CHECKED_CONNECT(this, &Application::quitting, &m_WindowManager,
                    &Utils::WindowManager::cbSigningOut, Qt::QueuedConnection);
    return true;
}

void ZULKApplication::applicationActivated()
{
}

void ZULKApplication::returnToLoginWindow()
{
}

void ZULKApplication::initLoginWindow()
{
}
