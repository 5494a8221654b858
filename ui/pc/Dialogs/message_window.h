#pragma once

#include "Widgets/popup_window.h"

#include <QDialogButtonBox>
#include <QHash>
#include <QStyle>
#include <QVariant>

class QDialog;
class QLabel;
class QPushButton;

namespace Ui {
class messageWindowDialog;
}

namespace Dialogs {

// The program's message box. Non-modal helpers return the box at once and report the
// answer through its signals; modal helpers return the dialog result and the clicked
// standard button. No icon is shown.
class MessageWindow : public PopupWindow
{
    Q_OBJECT
public:
    MessageWindow(QWidget* parent, const QString& title, const QString& text, bool connectClicked,
                  QStyle::StandardPixmap icon, QDialogButtonBox::StandardButtons buttons,
                  bool alwaysOnTop, bool showNeverAskAgain, bool modal, bool registerWindow);
    ~MessageWindow() override;

    static MessageWindow* showCritical(const QString& title, const QString& text, bool alwaysOnTop,
                                       QDialogButtonBox::StandardButtons buttons,
                                       QWidget* parent = nullptr);
    static MessageWindow* showInformation(const QString& title, const QString& text,
                                          bool alwaysOnTop, int delayMs,
                                          QDialogButtonBox::StandardButtons buttons,
                                          bool showNeverAskAgain, bool registerWindow,
                                          QWidget* parent = nullptr);
    static MessageWindow* showQuestion(const QString& title, const QString& text, bool alwaysOnTop,
                                       QDialogButtonBox::StandardButtons buttons,
                                       bool showNeverAskAgain, bool modal,
                                       QWidget* parent = nullptr);
    static MessageWindow* showWarning(const QString& title, const QString& text, bool alwaysOnTop,
                                      QDialogButtonBox::StandardButtons buttons,
                                      QWidget* parent = nullptr);

    // These return QDialog::Accepted or QDialog::Rejected and write the clicked standard
    // button (or the default answer, or NoButton) to clickedButton when it is given.
    static int execCritical(const QString& title, const QString& text, bool alwaysOnTop,
                            QDialogButtonBox::StandardButtons buttons, int* clickedButton = nullptr,
                            QWidget* parent = nullptr);
    static int execInformation(const QString& title, const QString& text, bool alwaysOnTop,
                               QDialogButtonBox::StandardButtons buttons, int* clickedButton,
                               bool showNeverAskAgain, bool modal, QWidget* parent = nullptr);
    static int execQuestion(const QString& title, const QString& text, bool modal,
                            bool alwaysOnTop, QDialogButtonBox::StandardButtons buttons,
                            int* clickedButton, QDialogButtonBox::StandardButton focusButton,
                            QWidget* parent = nullptr);

    QPushButton* addButton(const QString& text, QDialogButtonBox::ButtonRole role, bool isDefault);
    void clearButtons();
    void setUserData(const QVariant& data);
    QVariant getUserData() const;
    void enableRichText();
    void enableHyperlinks();
    QPushButton* getDefaultButton() const;
    QLabel* getMessageLabel() const;
    bool setFocusOnButton(QDialogButtonBox::StandardButton button);
    void setModal(bool modal, Qt::WindowModality modality = Qt::ApplicationModal);
    void setText(const QString& text);

    QString text() const;
    QDialogButtonBox* buttonBox() const;

    void setVisible(bool visible) override;

    // Clicked buttons of boxes built with connectClicked, and default answers of modal
    // boxes closed unanswered; the exec helpers take their box's entry out.
    static QHash<const MessageWindow*, QDialogButtonBox::StandardButton> s_Answers;

signals:
    void messageRejected(bool dontAskAgain);
    void messageAccepted(bool dontAskAgain);
    void accepted(bool accepted, bool dontAskAgain);
    void closed();

public slots:
    void emitMessageAccepted();

protected slots:
    void clicked(QAbstractButton* button);
    void closeMessage();
    void newerAskAgainStateChanged(int state);
    void dialogRejected();
    void dialogAccepted();

protected:
    void closeEvent(QCloseEvent* event) override;
    void changeEvent(QEvent* event) override;
    bool event(QEvent* event) override;

private:
    // Over the parent's window, else over the window the user is in, on that window's screen.
    void centreOverOwner();
    static int runExec(MessageWindow* box, int* clickedButton);
    void setButtonTexts();

    Ui::messageWindowDialog* ui_message_window_dialog = nullptr;
    QVariant m_UserData;
    QDialog* m_Dialog = nullptr;
    bool m_DontAskAgain = false;
    bool m_Answered = false;
    bool m_Modal = false;
};

} // namespace Dialogs
