#pragma once

#include <QObject>

namespace Utils {

// Window registration, placement and raising; closes the widget windows at sign-out.
class WindowManager : public QObject
{
    Q_OBJECT
public:
    explicit WindowManager(QObject* parent = nullptr);
    ~WindowManager() override;

public slots:
    void cbSessionClosed();
    void cbSigningOut();
};

} // namespace Utils
