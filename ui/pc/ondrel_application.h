#pragma once

#include "application.h"

// The meeting-only client.
class OndrelApplication : public Application
{
    Q_OBJECT
public:
    OndrelApplication(int& argc, char** argv);
    ~OndrelApplication() override;

protected:
    bool createInitialWindow() override;
    void applicationActivated() override;
    void returnToLoginWindow() override;
    void initLoginWindow() override;
};
