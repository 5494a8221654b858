#pragma once

#include "Widgets/window.h"

class QDialogButtonBox;
class QLabel;
class QLineEdit;

namespace Dialogs {

// A user name and password prompt, run modally with exec().
class SimpleCredentialsDialog : public Widgets::Window
{
    Q_OBJECT
public:
    SimpleCredentialsDialog(const QString& title, const QString& text, const QString& username,
                            const QString& password, QWidget* parent = nullptr);
    ~SimpleCredentialsDialog() override;

    // Shows the dialog and returns when it closes: 1 when credentials were provided, else 0.
    // The dialog is deleted on close, so the caller must not use it afterwards.
    int exec();

    QString text() const;
    QLineEdit* usernameEdit() const { return m_Username; }
    QLineEdit* passwordEdit() const { return m_Password; }
    QDialogButtonBox* buttonBox() const { return m_Buttons; }

signals:
    void credentialsProvided(QString username, QString password);
    void finished(int result);

public slots:
    // Ends the dialog without credentials.
    void onAbortExecution();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void accept();

    QLabel* m_Text = nullptr;
    QLineEdit* m_Username = nullptr;
    QLineEdit* m_Password = nullptr;
    QDialogButtonBox* m_Buttons = nullptr;
    int m_Result = 0;
    bool m_Finished = false;
};

} // namespace Dialogs
