#include "zulk_application.h"

ZULKApplication::ZULKApplication(int& argc, char** argv)
    : Application(argc, argv, false)
{
}

ZULKApplication::~ZULKApplication() = default;

// The sign-in and agreement windows of the full client are built on top of this.
bool ZULKApplication::createInitialWindow()
{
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
