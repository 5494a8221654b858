#include "ondrel_application.h"

OndrelApplication::OndrelApplication(int& argc, char** argv)
    : Application(argc, argv, false)
{
}

OndrelApplication::~OndrelApplication() = default;

// The sign-in and agreement windows of the meeting-only client are built on top of this.
bool OndrelApplication::createInitialWindow()
{
    return true;
}

void OndrelApplication::applicationActivated()
{
}

void OndrelApplication::returnToLoginWindow()
{
}

void OndrelApplication::initLoginWindow()
{
}
