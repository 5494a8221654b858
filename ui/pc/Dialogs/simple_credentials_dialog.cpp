/*
 * Asks for a user name and password in a modal window whose form is a separate QDialog placed
 * inside it. The caller blocks in exec() on that inner dialog, while the typed values leave
 * through the credentialsProvided signal sent from handleClose. Both layers have to end together,
 * so the buttons finish the inner dialog and close the window, and a rejected inner dialog closes
 * the window too.
 */
#include "Dialogs/simple_credentials_dialog.h"

#include "Utils/connect_check.h"

#include "ui_simple_credentials_dialog.h"

#include <QDialog>
#include <QPointer>

namespace Dialogs {

SimpleCredentialsDialog::SimpleCredentialsDialog(const QString& title, const QString& message,
                                                 const QString& username, const QString& password,
                                                 bool alwaysOnTop)
    : PopupWindow(alwaysOnTop, true, nullptr), m_Ui(nullptr), m_Contents(nullptr)
{
    // Whatever the caller asked, the prompt stays above the window that needs it.
    setWindowFlags(Qt::Window | Qt::WindowStaysOnTopHint);
    setWindowModality(Qt::ApplicationModal);
    setAttribute(Qt::WA_DeleteOnClose);
    setCanMinimize(false);
    setCanMaximize(false);
    setResizable(false);
    setTitle(title);

    m_Contents = new QDialog;
    m_Ui = new Ui::credentialsDialog;
    m_Ui->setupUi(m_Contents);
    m_Ui->titleLabel->setText(message);
    setContent(m_Contents, 0);
    m_Ui->okButton->setText(tr("OK"));
    m_Ui->cancelButton->setText(tr("Cancel"));

    // Slots run in the order they were connected, so OK accepts the contents and settles exec()'s
    // result before onClicked closes the window.
    CHECKED_CONNECT(m_Ui->okButton, &QPushButton::clicked, m_Contents, &QDialog::accept);
    CHECKED_CONNECT(m_Ui->cancelButton, &QPushButton::clicked, m_Contents, &QDialog::reject);
    CHECKED_CONNECT(m_Ui->okButton, &QPushButton::clicked, this, &SimpleCredentialsDialog::onClicked);
    CHECKED_CONNECT(m_Ui->cancelButton, &QPushButton::clicked, this, &SimpleCredentialsDialog::onClicked);
    CHECKED_CONNECT(m_Ui->usernameEdit, &QLineEdit::returnPressed, m_Ui->passwordEdit,
                    [this] { m_Ui->passwordEdit->setFocus(); });
    CHECKED_CONNECT(m_Ui->passwordEdit, &QLineEdit::returnPressed, this,
                    &SimpleCredentialsDialog::returnPressedOnPassword);
    CHECKED_CONNECT(m_Contents, &QDialog::rejected, this, &QWidget::close);

    m_Ui->usernameEdit->setText(username);
    m_Ui->passwordEdit->setText(password);
    adjustSize();
}

SimpleCredentialsDialog::~SimpleCredentialsDialog()
{
    // Frees only the struct of widget pointers; the widgets themselves go with m_Contents.
    delete m_Ui;
    delete m_Contents;
}

int SimpleCredentialsDialog::exec()
{
    // A local guarded pointer, because the member can't be read if the window is destroyed during
    // show(); the result is then a rejection.
    QPointer<QDialog> contents = m_Contents;
    show();
    // Deleting the window deletes the contents, which ends their loop.
    return contents ? contents->exec() : QDialog::Rejected;
}

bool SimpleCredentialsDialog::handleClose()
{
    // sender() still names the button while close() runs inside onClicked; a close from elsewhere
    // has another sender or none.
    if (sender() == m_Ui->okButton)
        emit credentialsProvided(getUsername(), getPassword());
    else
        emit credentialsProvided(QString(), QString());
    return true;
}

void SimpleCredentialsDialog::onClicked()
{
    close();
}

void SimpleCredentialsDialog::returnPressedOnPassword()
{
    // Goes out as the button's own signal so that handleClose sees okButton as sender; closing
    // directly from here would discard the typed values.
    emit m_Ui->okButton->clicked();
}

void SimpleCredentialsDialog::onAbortExecution()
{
    m_Contents->done(QDialog::Rejected);
}

QString SimpleCredentialsDialog::getUsername() const
{
    return m_Ui->usernameEdit->text();
}

QString SimpleCredentialsDialog::getPassword() const
{
    return m_Ui->passwordEdit->text();
}

} // namespace Dialogs
