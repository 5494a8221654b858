#include "Dialogs/simple_credentials_dialog.h"

#include "Utils/connect_check.h"

#include <QCloseEvent>
#include <QDialogButtonBox>
#include <QEventLoop>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

namespace Dialogs {

SimpleCredentialsDialog::SimpleCredentialsDialog(const QString& title, const QString& text,
                                                 const QString& username,
                                                 const QString& password, QWidget* parent)
    : Widgets::Window(parent, false, true)
{
    setTitle(title);
    auto* layout = new QVBoxLayout(this);
    m_Text = new QLabel(text, this);
    m_Text->setWordWrap(true);
    layout->addWidget(m_Text);

    auto* form = new QFormLayout;
    m_Username = new QLineEdit(username, this);
    m_Password = new QLineEdit(password, this);
    m_Password->setEchoMode(QLineEdit::Password);
    form->addRow(tr("User name:"), m_Username);
    form->addRow(tr("Password:"), m_Password);
    layout->addLayout(form);

    m_Buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    layout->addWidget(m_Buttons);
    CHECKED_CONNECT(m_Buttons, &QDialogButtonBox::accepted, this,
                    &SimpleCredentialsDialog::accept);
    CHECKED_CONNECT(m_Buttons, &QDialogButtonBox::rejected, this,
                    &SimpleCredentialsDialog::onAbortExecution);
}

SimpleCredentialsDialog::~SimpleCredentialsDialog()
{
    // Ends a running exec() loop when the dialog is deleted from outside.
    if (!m_Finished) {
        m_Finished = true;
        emit finished(m_Result);
    }
}

QString SimpleCredentialsDialog::text() const { return m_Text->text(); }

int SimpleCredentialsDialog::exec()
{
    QPointer<SimpleCredentialsDialog> self(this);
    int result = 0;
    QEventLoop loop;
    connect(this, &SimpleCredentialsDialog::finished, &loop, [&loop, &result](int r) {
        result = r;
        loop.quit();
    });
    showAndActivate();
    if (self && !m_Finished)
        loop.exec(QEventLoop::DialogExec);
    return result;
}

void SimpleCredentialsDialog::accept()
{
    m_Result = 1;
    emit credentialsProvided(m_Username->text(), m_Password->text());
    close();
}

void SimpleCredentialsDialog::onAbortExecution()
{
    m_Result = 0;
    close();
}

void SimpleCredentialsDialog::closeEvent(QCloseEvent* event)
{
    Widgets::Window::closeEvent(event);
    if (event->isAccepted() && !m_Finished) {
        m_Finished = true;
        emit finished(m_Result);
    }
}

} // namespace Dialogs
