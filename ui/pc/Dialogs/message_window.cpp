/*
 * Shows message boxes in two ways. The show functions return the box at once and the outcome
 * arrives through its signals; the exec functions block in runExec and return the result and the
 * pressed button. A press passes from the button box through the inner QDialog to dialogAccepted
 * or dialogRejected, which emit the signals, and then to close, which deletes the box. Because a
 * blocked call can outlive its box, the pressed button is kept in the static s_Answers under the
 * box's address, and m_Answered tells closeEvent whether an outcome was already given.
 */
#include "Dialogs/message_window.h"

#include "Utils/connect_check.h"
#include "app_context.h"
#include "ui_message_window_dialog.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QScreen>
#include <QWindow>
#include <QDialog>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QTimer>

namespace Dialogs {

// The address serves as a key only, since the box may be gone when runExec takes the entry out.
// There is no lock, so this belongs to the GUI thread like the widgets themselves.
QHash<const MessageWindow*, QDialogButtonBox::StandardButton> MessageWindow::s_Answers;

namespace {
struct ButtonText
{
    QDialogButtonBox::StandardButton button;
    const char* text;
};

// Source texts, translated only when setButtonTexts passes them to tr. The context named here must
// match the class, or tr would not find the translations.
const ButtonText s_ButtonTexts[] = {
    {QDialogButtonBox::Ok, QT_TRANSLATE_NOOP("Dialogs::MessageWindow", "OK")},
    {QDialogButtonBox::Open, QT_TRANSLATE_NOOP("Dialogs::MessageWindow", "Open")},
    {QDialogButtonBox::Save, QT_TRANSLATE_NOOP("Dialogs::MessageWindow", "Save")},
    {QDialogButtonBox::Cancel, QT_TRANSLATE_NOOP("Dialogs::MessageWindow", "Cancel")},
    {QDialogButtonBox::Close, QT_TRANSLATE_NOOP("Dialogs::MessageWindow", "Close")},
    {QDialogButtonBox::Discard, QT_TRANSLATE_NOOP("Dialogs::MessageWindow", "Discard")},
    {QDialogButtonBox::Apply, QT_TRANSLATE_NOOP("Dialogs::MessageWindow", "Apply")},
    {QDialogButtonBox::Reset, QT_TRANSLATE_NOOP("Dialogs::MessageWindow", "Reset")},
    {QDialogButtonBox::RestoreDefaults,
     QT_TRANSLATE_NOOP("Dialogs::MessageWindow", "Restore Defaults")},
    {QDialogButtonBox::Help, QT_TRANSLATE_NOOP("Dialogs::MessageWindow", "Help")},
    {QDialogButtonBox::SaveAll, QT_TRANSLATE_NOOP("Dialogs::MessageWindow", "Save All")},
    {QDialogButtonBox::Yes, QT_TRANSLATE_NOOP("Dialogs::MessageWindow", "Yes")},
    {QDialogButtonBox::YesToAll, QT_TRANSLATE_NOOP("Dialogs::MessageWindow", "Yes to All")},
    {QDialogButtonBox::No, QT_TRANSLATE_NOOP("Dialogs::MessageWindow", "No")},
    {QDialogButtonBox::NoToAll, QT_TRANSLATE_NOOP("Dialogs::MessageWindow", "No to All")},
    {QDialogButtonBox::Abort, QT_TRANSLATE_NOOP("Dialogs::MessageWindow", "Abort")},
    {QDialogButtonBox::Retry, QT_TRANSLATE_NOOP("Dialogs::MessageWindow", "Retry")},
    {QDialogButtonBox::Ignore, QT_TRANSLATE_NOOP("Dialogs::MessageWindow", "Ignore")},
};

// Answer recorded for a modal box closed without one: the first of these it holds.
const QDialogButtonBox::StandardButton s_DefaultAnswers[] = {
    QDialogButtonBox::Cancel, QDialogButtonBox::Ignore, QDialogButtonBox::No,
    QDialogButtonBox::Ok,     QDialogButtonBox::Close,  QDialogButtonBox::Abort,
    QDialogButtonBox::NoToAll, QDialogButtonBox::Discard,
};
} // namespace

// Builds the box around an inner QDialog that carries the form. connectClicked is true for the
// exec functions, which need the pressed button; modal also decides what closeEvent does with an
// unanswered box.
MessageWindow::MessageWindow(QWidget* parent, const QString& title, const QString& text,
                             bool connectClicked, QStyle::StandardPixmap /*icon*/,
                             QDialogButtonBox::StandardButtons buttons, bool alwaysOnTop,
                             bool showNeverAskAgain, bool modal, bool registerWindow)
    : PopupWindow(alwaysOnTop, registerWindow, parent)
    , m_Modal(modal)
{
    // A box at the address of an earlier, deleted one must not inherit its answer.
    s_Answers.remove(this);

    setCanMinimize(false);
    setCanMaximize(false);
    if (modal)
        setWindowModality(Qt::ApplicationModal);

    // Created without a parent; setContent takes it into the window below, and the destructor
    // deletes it.
    m_Dialog = new QDialog;
    ui_message_window_dialog = new Ui::messageWindowDialog;
    ui_message_window_dialog->setupUi(m_Dialog);

    ui_message_window_dialog->messageText->setText(text);
    // Markup in a message is shown literally until enableRichText or enableHyperlinks is called.
    ui_message_window_dialog->messageText->setTextFormat(Qt::PlainText);
    m_Dialog->setMinimumSize(350, 0);

    QDialogButtonBox* box = ui_message_window_dialog->buttonBox;
    // The standard buttons must exist before the lookups below, where button returns null for one
    // that was not requested.
    box->setStandardButtons(buttons);
    QCheckBox* check = ui_message_window_dialog->newerAskAgain;
    check->setVisible(showNeverAskAgain);
    check->setChecked(false);
    check->setText(tr("Never ask again"));

    setAttribute(Qt::WA_DeleteOnClose);

    if (QPushButton* no = box->button(QDialogButtonBox::No))
        no->setObjectName(QStringLiteral("noButton"));
    if (QPushButton* cancel = box->button(QDialogButtonBox::Cancel))
        cancel->setObjectName(QStringLiteral("cancelButton"));
    // A screen reader that lands on OK reads the message along with the label.
    if (QPushButton* ok = box->button(QDialogButtonBox::Ok))
        ok->setAccessibleName(text + QLatin1Char(' ') + ok->text());

    setPopupTitle(title);
    setContent(m_Dialog, 0);
    setResizable(false);

    CHECKED_CONNECT(box, &QDialogButtonBox::accepted, m_Dialog, &QDialog::accept);
    CHECKED_CONNECT(box, &QDialogButtonBox::rejected, m_Dialog, &QDialog::reject);
    // Slots run in connection order, so the outcome is emitted and m_Answered set before close
    // runs. The other way round closeEvent would take the box for unanswered.
    CHECKED_CONNECT(m_Dialog, &QDialog::accepted, this, &MessageWindow::dialogAccepted);
    CHECKED_CONNECT(m_Dialog, &QDialog::rejected, this, &MessageWindow::dialogRejected);
    CHECKED_CONNECT(m_Dialog, &QDialog::accepted, this, &QWidget::close);
    CHECKED_CONNECT(m_Dialog, &QDialog::rejected, this, &QWidget::close);
    AppContext* app = AppContext::instance();
    if (app)
        app->onRaiseDialogs(this, [this] { raise(); });
    if (connectClicked)
        CHECKED_CONNECT(box, &QDialogButtonBox::clicked, this, &MessageWindow::clicked);
    CHECKED_CONNECT(check, &QCheckBox::stateChanged, this,
                    &MessageWindow::newerAskAgainStateChanged);

    adjustSize();
    setButtonTexts();
}

MessageWindow::~MessageWindow()
{
    delete m_Dialog;
    m_Dialog = nullptr;
    // The form object only holds pointers to widgets inside m_Dialog and is no widget itself, so
    // it needs its own delete.
    delete ui_message_window_dialog;
}

// Like the other show functions, does not wait for an answer. The caller connects to the signals
// of the returned box and must not use the pointer after the box has closed, as closing deletes
// it.
MessageWindow* MessageWindow::showCritical(const QString& title, const QString& text,
                                           bool alwaysOnTop,
                                           QDialogButtonBox::StandardButtons buttons,
                                           QWidget* parent)
{
    auto* box = new MessageWindow(parent, title, text, false, QStyle::SP_MessageBoxCritical,
                                  buttons, alwaysOnTop, false, false, true);
    box->showAndActivate();
    return box;
}

MessageWindow* MessageWindow::showInformation(const QString& title, const QString& text,
                                              bool alwaysOnTop, int delayMs,
                                              QDialogButtonBox::StandardButtons buttons,
                                              bool showNeverAskAgain, bool registerWindow,
                                              QWidget* parent)
{
    auto* box = new MessageWindow(parent, title, text, false, QStyle::SP_MessageBoxInformation,
                                  buttons, alwaysOnTop, showNeverAskAgain, false, registerWindow);
    // The box is the timer's context object, so nothing is called if it is deleted during the
    // delay. A delay of zero or less shows it at once.
    if (delayMs > 0)
        QTimer::singleShot(delayMs, box, &MessageWindow::showAndActivate);
    else
        box->showAndActivate();
    return box;
}

MessageWindow* MessageWindow::showQuestion(const QString& title, const QString& text,
                                           bool alwaysOnTop,
                                           QDialogButtonBox::StandardButtons buttons,
                                           bool showNeverAskAgain, bool modal, QWidget* parent)
{
    // Even with modal set the call returns at once; only input to the application's other windows
    // is blocked.
    auto* box = new MessageWindow(parent, title, text, false, QStyle::SP_MessageBoxQuestion,
                                  buttons, alwaysOnTop, showNeverAskAgain, modal, true);
    box->showAndActivate();
    return box;
}

MessageWindow* MessageWindow::showWarning(const QString& title, const QString& text,
                                          bool alwaysOnTop,
                                          QDialogButtonBox::StandardButtons buttons,
                                          QWidget* parent)
{
    auto* box = new MessageWindow(parent, title, text, false, QStyle::SP_MessageBoxWarning,
                                  buttons, alwaysOnTop, false, false, true);
    box->showAndActivate();
    return box;
}

int MessageWindow::execCritical(const QString& title, const QString& text, bool alwaysOnTop,
                                QDialogButtonBox::StandardButtons buttons, int* clickedButton,
                                QWidget* parent)
{
    // Passing true connects clicked, without which runExec would find no pressed button.
    auto* box = new MessageWindow(parent, title, text, true, QStyle::SP_MessageBoxCritical,
                                  buttons, alwaysOnTop, false, false, true);
    box->show();
    return runExec(box, clickedButton);
}

int MessageWindow::execInformation(const QString& title, const QString& text, bool alwaysOnTop,
                                   QDialogButtonBox::StandardButtons buttons, int* clickedButton,
                                   bool showNeverAskAgain, bool modal, QWidget* parent)
{
    auto* box = new MessageWindow(parent, title, text, true, QStyle::SP_MessageBoxInformation,
                                  buttons, alwaysOnTop, showNeverAskAgain, modal, true);
    box->show();
    return runExec(box, clickedButton);
}

int MessageWindow::execQuestion(const QString& title, const QString& text, bool modal,
                                bool alwaysOnTop, QDialogButtonBox::StandardButtons buttons,
                                int* clickedButton, QDialogButtonBox::StandardButton focusButton,
                                QWidget* parent)
{
    auto* box = new MessageWindow(parent, title, text, true, QStyle::SP_MessageBoxQuestion,
                                  buttons, alwaysOnTop, false, modal, true);
    box->show();
    box->raise();
    box->activateWindow();
    // Comes after the activation; if the box lacks this button, the focus is left as it is.
    box->setFocusOnButton(focusButton);
    return runExec(box, clickedButton);
}

// Blocks until the inner dialog ends, then reports both outcomes. When a modal box with Yes and No
// is closed by its window frame, closeEvent records No, so clickedButton gets No and the return
// value is Rejected. A non-modal box closed that way has no entry, and take yields the default
// value 0, which is NoButton.
int MessageWindow::runExec(MessageWindow* box, int* clickedButton)
{
    // Only a key from here on: box may already be deleted when exec returns.
    const MessageWindow* key = box;
    // The dialog's own result is lost when the box is deleted before exec() returns (an
    // answer closes and deletes it), so it is taken from finished() instead.
    int result = QDialog::Rejected;
    QPointer<QDialog> dialog = box->m_Dialog;
    const QMetaObject::Connection finished =
        QObject::connect(dialog, &QDialog::finished, dialog, [&result](int r) { result = r; });
    dialog->exec();
    // The lambda refers to the local result, so the connection must not outlive this call. If the
    // dialog was deleted, the connection went with it and this does nothing.
    QObject::disconnect(finished);
    const QDialogButtonBox::StandardButton answer = s_Answers.take(key);
    if (clickedButton)
        *clickedButton = answer;
    return result == QDialog::Accepted ? QDialog::Accepted : QDialog::Rejected;
}

// A button added here is not a standard one, so standardButton gives NoButton for it; to tell it
// apart, connect to the returned button. Its role still decides whether a press accepts or
// rejects.
QPushButton* MessageWindow::addButton(const QString& text, QDialogButtonBox::ButtonRole role,
                                      bool isDefault)
{
    QPushButton* button = ui_message_window_dialog->buttonBox->addButton(text, role);
    if (!button)
        return nullptr;
    button->setDefault(isDefault);
    if (isDefault)
        button->setFocus(Qt::OtherFocusReason);
    return button;
}

void MessageWindow::clearButtons()
{
    // Deletes the buttons, so pointers obtained from addButton or getDefaultButton are no longer
    // valid.
    ui_message_window_dialog->buttonBox->clear();
}

void MessageWindow::setUserData(const QVariant& data)
{
    m_UserData = data;
}

QVariant MessageWindow::getUserData() const
{
    return m_UserData;
}

void MessageWindow::enableRichText()
{
    // From here on characters such as "<" in the text are read as markup.
    ui_message_window_dialog->messageText->setTextFormat(Qt::RichText);
}

void MessageWindow::enableHyperlinks()
{
    QLabel* label = ui_message_window_dialog->messageText;
    // Links exist only in rich text, so the format changes too. The label then opens them itself,
    // without a signal to handle.
    label->setTextFormat(Qt::RichText);
    label->setTextInteractionFlags(Qt::TextBrowserInteraction);
    label->setOpenExternalLinks(true);
}

QPushButton* MessageWindow::getDefaultButton() const
{
    const auto buttons = ui_message_window_dialog->buttonBox->buttons();
    for (QAbstractButton* b : buttons) {
        auto* push = qobject_cast<QPushButton*>(b);
        if (push && push->isDefault())
            return push;
    }
    return nullptr;
}

QLabel* MessageWindow::getMessageLabel() const
{
    return ui_message_window_dialog->messageText;
}

bool MessageWindow::setFocusOnButton(QDialogButtonBox::StandardButton button)
{
    QPushButton* b = ui_message_window_dialog->buttonBox->button(button);
    if (!b)
        return false;
    b->setFocus(Qt::OtherFocusReason);
    return true;
}

void MessageWindow::setModal(bool modal, Qt::WindowModality modality)
{
    // Changes the window's modality only; closeEvent goes on using m_Modal from the constructor.
    setWindowModality(modal ? modality : Qt::NonModal);
}

void MessageWindow::setText(const QString& text)
{
    ui_message_window_dialog->messageText->setText(text);
}

QString MessageWindow::text() const
{
    return ui_message_window_dialog->messageText->text();
}

QDialogButtonBox* MessageWindow::buttonBox() const
{
    return ui_message_window_dialog->buttonBox;
}

void MessageWindow::setVisible(bool visible)
{
    // Only the change from hidden to shown places the box, so showing a visible one again does not
    // move it away from where the user put it.
    if (visible && !isVisible())
        centreOverOwner();
    PopupWindow::setVisible(visible);
    if (visible)
        move(pos());
}

// Centres the box over its parent's window or, without a parent, over the focused window. With the
// owner's centre at (500, 400) and a box of 300 by 200, the corner lands at (350, 300).
void MessageWindow::centreOverOwner()
{
    QRect owner;
    if (QWidget* parent = parentWidget())
        owner = parent->window()->frameGeometry();
    else if (QWindow* focus = QGuiApplication::focusWindow(); focus && focus != windowHandle())
        owner = focus->frameGeometry();
    // Without either the box stays where it was placed, in the middle of the screen.
    if (!owner.isValid())
        return;
    adjustSize();
    // The frame can be measured only once the native window exists; before that the plain size has
    // to do.
    const QSize box = testAttribute(Qt::WA_WState_Created) ? frameGeometry().size() : size();
    QPoint position = owner.center() - QPoint(box.width() / 2, box.height() / 2);
    // Null when the owner's centre lies on no screen; the position then stays unclamped.
    if (QScreen* screen = QGuiApplication::screenAt(owner.center())) {
        const QRect area = screen->availableGeometry();
        // right() is the last pixel inside, hence the + 1: in an area from 0 to 1919 a box 300
        // wide starts at 1620 at most. For a box wider than the area that limit would fall below
        // the left edge, so qMax raises it and the box starts at the left.
        position.setX(qBound(area.left(), position.x(), qMax(area.left(), area.right() + 1 - box.width())));
        position.setY(qBound(area.top(), position.y(), qMax(area.top(), area.bottom() + 1 - box.height())));
    }
    move(position);
}

void MessageWindow::emitMessageAccepted()
{
    // Settled on the user's behalf: the close that follows is no rejection and records no
    // default answer.
    m_Answered = true;
    // Reported with false for "never ask again", whatever the check box shows.
    emit messageAccepted(false);
    close();
}

void MessageWindow::clicked(QAbstractButton* button)
{
    m_Answered = true;
    // The button box emits clicked before accepted or rejected, so the answer is stored before the
    // press closes the box.
    s_Answers.insert(this, ui_message_window_dialog->buttonBox->standardButton(button));
}

void MessageWindow::closeMessage()
{
    close();
}

void MessageWindow::newerAskAgainStateChanged(int state)
{
    m_DontAskAgain = state == Qt::Checked;
}

void MessageWindow::dialogRejected()
{
    // Set before the signals, so that a listener that closes the box does not cause a second
    // rejection. Both signals carry the same outcome, and a listener needs just one of them.
    m_Answered = true;
    emit messageRejected(m_DontAskAgain);
    emit accepted(false, m_DontAskAgain);
}

void MessageWindow::dialogAccepted()
{
    m_Answered = true;
    emit messageAccepted(m_DontAskAgain);
    emit accepted(true, m_DontAskAgain);
}

// Gives an unanswered box an outcome. A modal one records a default button for runExec and emits
// neither messageRejected nor accepted; a non-modal one counts as rejected and emits both.
void MessageWindow::closeEvent(QCloseEvent* event)
{
    if (!m_Answered) {
        if (m_Modal) {
            m_Answered = true;
            QDialogButtonBox* box = ui_message_window_dialog->buttonBox;
            // The first match wins: Cancel for a box with Ok and Cancel, Ok for a box with Ok
            // alone. If none is present, nothing is recorded.
            for (QDialogButtonBox::StandardButton b : s_DefaultAnswers) {
                if (box->button(b)) {
                    s_Answers.insert(this, b);
                    break;
                }
            }
        } else {
            dialogRejected();
        }
    }
    // Sent whether or not the user answered, and after any outcome signal from above.
    emit closed();
    PopupWindow::closeEvent(event);
    // Ends an exec() on the inner dialog now rather than when the box is deleted.
    if (event->isAccepted() && m_Dialog)
        m_Dialog->hide();
}

void MessageWindow::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange) {
        ui_message_window_dialog->newerAskAgain->setText(tr("Never ask again"));
        setButtonTexts();
    }
    PopupWindow::changeEvent(event);
}

bool MessageWindow::event(QEvent* event)
{
    const bool handled = PopupWindow::event(event);
    // The children see a language change after changeEvent, and the button box then puts
    // Qt's own texts back; ours go on last.
    if (event->type() == QEvent::LanguageChange)
        setButtonTexts();
    return handled;
}

void MessageWindow::setButtonTexts()
{
    QDialogButtonBox* box = ui_message_window_dialog->buttonBox;
    // Standard buttons the box does not hold are skipped, and those from addButton keep the
    // caller's text.
    for (const ButtonText& entry : s_ButtonTexts) {
        if (QPushButton* b = box->button(entry.button))
            b->setText(tr(entry.text));
    }
}

} // namespace Dialogs
