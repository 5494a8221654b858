#pragma once

#include "Widgets/popup_window.h"

class QDialog;

namespace Ui {
class credentialsDialog;
}

namespace Dialogs {

// A user name and password prompt in a small modal window that stays on top. Deletes itself
// when closed.
class SimpleCredentialsDialog : public PopupWindow
{
    Q_OBJECT
public:
    SimpleCredentialsDialog(const QString& title, const QString& message, const QString& username,
                            const QString& password, bool alwaysOnTop);
    ~SimpleCredentialsDialog() override;

    // Shows the window and waits for the contents to finish, or for the window to go;
    // returns the contents' result (accepted only through OK).
    int exec();

    bool handleClose() override;

signals:
    // The values typed when confirmed; two empty strings for any other close.
    void credentialsProvided(QString username, QString password);

public slots:
    void onClicked();
    // Return in the password field acts as OK.
    void returnPressedOnPassword();
    // Ends the contents as rejected, which closes the window.
    void onAbortExecution();

private:
    QString getUsername() const;
    QString getPassword() const;

    Ui::credentialsDialog* m_Ui;
    QDialog* m_Contents;
};

} // namespace Dialogs
