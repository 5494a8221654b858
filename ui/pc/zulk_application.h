#pragma once

#include "application.h"

// The full client.
class ZULKApplication : public Application
{
    Q_OBJECT
public:
    ZULKApplication(int& argc, char** argv);
    ~ZULKApplication() override;

protected:
    bool createInitialWindow() override;
    void applicationActivated() override;
    void returnToLoginWindow() override;
    void initLoginWindow() override;
};
