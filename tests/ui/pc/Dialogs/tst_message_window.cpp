/*
 * Exercises the message box in its two ways of use: show helpers that return the box at once and
 * report through signals, and exec helpers that block and return a result and a clicked button.
 * Recorder turns the signals into text in the order they are emitted, answer() plays the user, and
 * visibleBox() finds the box a blocked call is showing. The static map s_Answers, keyed by box
 * address, carries the answer from the box to the exec helpers and can outlive the box, so it is
 * emptied before each case. Shown boxes delete themselves after closing, so the cases hold them in
 * QPointer and wait for it to turn null.
 */
#include "zulk_application.h"
#include <test_main.h>

#include "Dialogs/message_window.h"
#include "Utils/window_manager.h"
#include "libqml/utils/style.h"

#include <font_probe.h>
#include <message_boxes.h>

#include <QApplication>
#include <QCheckBox>
#include <QDialog>
#include <QElapsedTimer>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QTranslator>

#include <memory>

using Dialogs::MessageWindow;
using Buttons = QDialogButtonBox::StandardButtons;

namespace {
// The ways a case can act on a box: four standard buttons, closing the window, settling the
// question from code, and the closeMessage slot. Help is the one that leaves the box open.
enum class Answer { Yes, No, Ok, Help, WindowClose, EmitAccepted, CloseMessage };

// Writes down signals with their arguments, so that one list comparison checks which were sent,
// their values and their order. The connections keep a pointer to the recorder, so it must stay in
// place for as long as the box can still emit.
struct Recorder
{
    QStringList seq;
    void attach(MessageWindow* box, QObject* context)
    {
        // Captured by value below, because the connections run long after this local has gone.
        auto b = [](bool v) { return v ? QStringLiteral("true") : QStringLiteral("false"); };
        QObject::connect(box, &MessageWindow::messageRejected, context,
                         [this, b](bool d) { seq << "messageRejected(" + b(d) + ")"; });
        QObject::connect(box, &MessageWindow::messageAccepted, context,
                         [this, b](bool d) { seq << "messageAccepted(" + b(d) + ")"; });
        // Sent for refusals as well: the first argument tells yes from no, and the second repeats
        // the "never ask again" state of the signal before it.
        QObject::connect(box, &MessageWindow::accepted, context, [this, b](bool a, bool d) {
            seq << "accepted(" + b(a) + ", " + b(d) + ")";
        });
        QObject::connect(box, &MessageWindow::closed, context, [this] { seq << "closed"; });
    }
};

// Acts synchronously, so the signals are already recorded when it returns. button() gives null for
// a button the box does not have, so a row may only name an answer that is among its buttons.
void answer(MessageWindow* box, Answer a)
{
    QDialogButtonBox* buttons = box->buttonBox();
    switch (a) {
    case Answer::Yes: buttons->button(QDialogButtonBox::Yes)->click(); break;
    case Answer::No: buttons->button(QDialogButtonBox::No)->click(); break;
    case Answer::Ok: buttons->button(QDialogButtonBox::Ok)->click(); break;
    case Answer::Help: buttons->button(QDialogButtonBox::Help)->click(); break;
    case Answer::WindowClose: box->close(); break;
    case Answer::EmitAccepted: box->emitMessageAccepted(); break;
    // Called by name through the meta-object, so closeMessage has to stay a slot or an invokable
    // method under this exact name.
    case Answer::CloseMessage: QMetaObject::invokeMethod(box, "closeMessage"); break;
    }
}

// Gives null when no box is shown; the loop in cleanup() ends on that.
MessageWindow* visibleBox() { return TestSupport::messageBoxes(TestSupport::ShownBoxes).value(0); }

// Marks every text of the box's context, so a retranslation is visible.
class MarkingTranslator : public QTranslator
{
public:
    // A QTranslator with nothing loaded counts as empty, and installing an empty one fails without
    // announcing a language change.
    bool isEmpty() const override { return false; }
    QString translate(const char* context, const char* sourceText, const char*, int) const override
    {
        // A null string means "no translation here", so texts of other contexts, Qt's own among
        // them, keep their source wording.
        if (qstrcmp(context, "Dialogs::MessageWindow") != 0)
            return QString();
        return QStringLiteral("<%1>").arg(QString::fromUtf8(sourceText));
    }
};
} // namespace

// Lets Answer be used as a test data column. The macro has to stand at global scope, so it comes
// after the unnamed namespace.
Q_DECLARE_METATYPE(Answer)

class TestMessageWindow : public QObject
{
    Q_OBJECT

private slots:
    // Entries are keyed by address, and a new box may land where an earlier one was, so leftovers
    // from another case could be mistaken for its answer.
    void init() { MessageWindow::s_Answers.clear(); }
    void cleanup()
    {
        // Nothing may be left on screen for the next case.
        while (MessageWindow* box = visibleBox())
            delete box;
    }

    // A normal answer gives three signals: the specific one, the combined accepted, and closed.
    // Two kinds of row break the pattern: a question settled from code skips the combined signal,
    // and a modal box closed by its window sends only closed.
    void nonModalAndModalAnswers_data()
    {
        QTest::addColumn<bool>("modal");
        QTest::addColumn<Buttons>("buttons");
        QTest::addColumn<bool>("neverAsk");
        QTest::addColumn<Answer>("answer");
        QTest::addColumn<QStringList>("signals_");
        QTest::addColumn<int>("recorded"); // s_Answers entry afterwards, 0 for none

        const Buttons yesNo = QDialogButtonBox::Yes | QDialogButtonBox::No;
        const QStringList rejected{"messageRejected(false)", "accepted(false, false)", "closed"};
        QTest::newRow("no") << false << yesNo << false << Answer::No << rejected << 0;
        QTest::newRow("yes, never ask")
            << false << yesNo << true << Answer::Yes
            << QStringList{"messageAccepted(true)", "accepted(true, true)", "closed"} << 0;
        // The "never ask again" state is reported with a refusal too, not only with a yes.
        QTest::newRow("no, never ask")
            << false << yesNo << true << Answer::No
            << QStringList{"messageRejected(true)", "accepted(false, true)", "closed"} << 0;
        // Closing a non-modal box counts as a refusal, so the signals are the same as for the No
        // button.
        QTest::newRow("window button") << false << yesNo << false << Answer::WindowClose
                                       << rejected << 0;
        QTest::newRow("closeMessage") << false << yesNo << false << Answer::CloseMessage
                                      << rejected << 0;
        QTest::newRow("settled for the user")
            << false << yesNo << false << Answer::EmitAccepted
            << QStringList{"messageAccepted(false)", "closed"} << 0;
        QTest::newRow("modal, yes")
            << true << yesNo << false << Answer::Yes
            << QStringList{"messageAccepted(false)", "accepted(true, false)", "closed"} << 0;
        // A modal box closed without an answer emits no refusal; it leaves its default button,
        // here No, in s_Answers, where an exec helper would pick it up.
        QTest::newRow("modal, window button") << true << yesNo << false << Answer::WindowClose
                                              << QStringList{"closed"}
                                              << int(QDialogButtonBox::No);
        QTest::newRow("modal, settled for the user")
            << true << yesNo << false << Answer::EmitAccepted
            << QStringList{"messageAccepted(false)", "closed"} << 0;
    }
    void nonModalAndModalAnswers()
    {
        QFETCH(bool, modal);
        QFETCH(Buttons, buttons);
        QFETCH(bool, neverAsk);
        QFETCH(Answer, answer);
        QFETCH(QStringList, signals_);
        QFETCH(int, recorded);

        QPointer<MessageWindow> box = MessageWindow::showQuestion(
            QStringLiteral("Question"), QStringLiteral("Proceed?"), false, buttons, neverAsk, modal);
        // The raw address is kept because the QPointer will be null by the time the map is read.
        // It serves only as a key and is not dereferenced after the deletion.
        const MessageWindow* key = box;
        Recorder rec;
        rec.attach(box, this);
        // The helper returns before the box is on screen, which leaves time to attach the
        // recorder.
        QTRY_VERIFY(box->isVisible());
        QCOMPARE(box->isModal(), modal);
        if (neverAsk)
            box->findChild<QCheckBox*>(QStringLiteral("newerAskAgain"))->setChecked(true);
        ::answer(box, answer);
        // Compared before the event loop runs again, so the signals must come during the answer
        // itself and not with the later deletion.
        QCOMPARE(rec.seq, signals_);
        QTRY_VERIFY(box.isNull());
        // Read after the box has gone. NoButton is 0, so a missing entry matches the rows that
        // expect nothing to be left, including those where a button was clicked.
        QCOMPARE(int(MessageWindow::s_Answers.value(key, QDialogButtonBox::NoButton)), recorded);
    }

    // Help neither accepts nor rejects. The click is recorded in s_Answers, but no signal goes out
    // and the box stays open.
    void buttonWithoutRoleOnlyClicks()
    {
        QPointer<MessageWindow> box = new MessageWindow(
            nullptr, QStringLiteral("T"), QStringLiteral("Text"), true, QStyle::SP_MessageBoxQuestion,
            QDialogButtonBox::Ok | QDialogButtonBox::Help, false, false, false, false);
        Recorder rec;
        rec.attach(box, this);
        box->show();
        answer(box, Answer::Help);
        QCOMPARE(rec.seq, QStringList());
        QVERIFY(box->isVisible());
        QCOMPARE(MessageWindow::s_Answers.value(box), QDialogButtonBox::Help);
        // Answered through a button, so the later close is not a rejection.
        box->close();
        // Compare the "window button" row above, where a box closed without any click first sends
        // its two refusal signals.
        QCOMPARE(rec.seq, QStringList{"closed"});
        QTRY_VERIFY(box.isNull());
    }

    // The result is the dialog code and clicked is what the helper writes through its pointer. A
    // value of -1 in the last column means that no pointer was passed and the variable keeps its
    // starting value.
    void execHelpers_data()
    {
        QTest::addColumn<QString>("helper");
        QTest::addColumn<bool>("modal");
        QTest::addColumn<Buttons>("buttons");
        QTest::addColumn<Answer>("answer");
        QTest::addColumn<bool>("passClicked");
        QTest::addColumn<int>("result");
        QTest::addColumn<int>("clicked");

        const Buttons yesNo = QDialogButtonBox::Yes | QDialogButtonBox::No;
        const int accepted = QDialog::Accepted;
        const int rejected = QDialog::Rejected;
        QTest::newRow("question closed: default No")
            << "question" << true << yesNo << Answer::WindowClose << true << rejected
            << int(QDialogButtonBox::No);
        // The test passes No as the last argument for each question, but this box has no such
        // button, so closing it reports Ok.
        QTest::newRow("question, Ok only, closed: default Ok")
            << "question" << true << Buttons(QDialogButtonBox::Ok) << Answer::WindowClose << true
            << rejected << int(QDialogButtonBox::Ok);
        // Cancel is preferred when the box has it, even though No is present as well and is the
        // button passed in the call.
        QTest::newRow("question with Cancel closed: default Cancel")
            << "question" << true << (yesNo | QDialogButtonBox::Cancel) << Answer::WindowClose
            << true << rejected << int(QDialogButtonBox::Cancel);
        QTest::newRow("question yes") << "question" << true << yesNo << Answer::Yes << true
                                      << accepted << int(QDialogButtonBox::Yes);
        QTest::newRow("question no") << "question" << true << yesNo << Answer::No << true
                                     << rejected << int(QDialogButtonBox::No);
        // Settling from code clicks no button, so the caller gets Rejected and NoButton even
        // though the box emits messageAccepted.
        QTest::newRow("question settled for the user")
            << "question" << true << yesNo << Answer::EmitAccepted << true << rejected
            << int(QDialogButtonBox::NoButton);
        QTest::newRow("critical ok") << "critical" << false << Buttons(QDialogButtonBox::Ok)
                                     << Answer::Ok << true << accepted
                                     << int(QDialogButtonBox::Ok);
        QTest::newRow("critical ok, no out-pointer")
            << "critical" << false << Buttons(QDialogButtonBox::Ok) << Answer::Ok << false
            << accepted << -1;
        QTest::newRow("critical closed, no out-pointer")
            << "critical" << false << Buttons(QDialogButtonBox::Ok) << Answer::WindowClose << false
            << rejected << -1;
        // This row and the next differ only in modality. Closing the non-modal box reports no
        // button, while the modal one reports its default, in line with the s_Answers entry seen
        // in the signal rows.
        QTest::newRow("information, non-modal, closed")
            << "information" << false << Buttons(QDialogButtonBox::Ok) << Answer::WindowClose
            << true << rejected << int(QDialogButtonBox::NoButton);
        QTest::newRow("information, modal, closed")
            << "information" << true << Buttons(QDialogButtonBox::Ok) << Answer::WindowClose
            << true << rejected << int(QDialogButtonBox::Ok);
    }
    void execHelpers()
    {
        QFETCH(QString, helper);
        QFETCH(bool, modal);
        QFETCH(Buttons, buttons);
        QFETCH(Answer, answer);
        QFETCH(bool, passClicked);
        QFETCH(int, result);
        QFETCH(int, clicked);

        QPointer<MessageWindow> seen;
        // The exec helper blocks in an event loop of its own, so the answer has to be queued
        // before the call. The zero timer fires inside that loop, when the box is already visible.
        QTimer::singleShot(0, this, [&] {
            seen = visibleBox();
            if (seen)
                ::answer(seen, answer);
        });
        // Neither -1 here nor -2 for the result is a value a helper returns in these rows, so a
        // variable that was not written cannot pass for an answer.
        int out = -1;
        int* outPtr = passClicked ? &out : nullptr;
        const QString title = QStringLiteral("Title");
        const QString text = QStringLiteral("Text");
        int r = -2;
        if (helper == QLatin1String("question"))
            r = MessageWindow::execQuestion(title, text, modal, false, buttons, outPtr,
                                            QDialogButtonBox::No);
        else if (helper == QLatin1String("critical"))
            r = MessageWindow::execCritical(title, text, false, buttons, outPtr);
        else
            r = MessageWindow::execInformation(title, text, false, buttons, outPtr, false, modal);
        QCOMPARE(r, result);
        QCOMPARE(out, clicked);
        // The helper has to take its entry out of the map before returning, whether or not the
        // caller asked for the clicked button.
        QVERIFY(MessageWindow::s_Answers.isEmpty());
        QTRY_VERIFY(seen.isNull());
    }

    // Closing the session destroys the box while its exec loop is still running. The call must
    // then come back with Rejected and NoButton and must not touch the deleted box.
    void execEndsWhenTheSessionDeletesTheBox()
    {
        // Recorded inside the box's loop and checked after it: a failed check in there would
        // leave the loop running.
        bool shown = false;
        QTimer::singleShot(0, this, [&shown] {
            shown = visibleBox() != nullptr;
            Application::instance()->getWindowManager()->cbSessionClosed();
        });
        // Starts at -1 so that the expected NoButton, which is 0, proves that the helper wrote the
        // value.
        int out = -1;
        QCOMPARE(MessageWindow::execCritical(QStringLiteral("T"), QStringLiteral("X"), false,
                                             QDialogButtonBox::Ok, &out),
                 int(QDialog::Rejected));
        QVERIFY(shown);
        QCOMPARE(out, int(QDialogButtonBox::NoButton));
        QVERIFY(MessageWindow::s_Answers.isEmpty());
    }

    void staleAnswerNotInherited()
    {
        // A modal box closed unanswered leaves its default answer behind; a later box built
        // at the same address must not report it as its own.
        void* memory = ::operator new(sizeof(MessageWindow));
        // Plants an entry under the address before anything is built there; the pointer is only a
        // key at this point. The constructor is expected to remove it.
        MessageWindow::s_Answers.insert(static_cast<MessageWindow*>(memory), QDialogButtonBox::Yes);
        auto* reused = new (memory) MessageWindow(nullptr, QStringLiteral("T"), QStringLiteral("X"),
                                                  false, QStyle::SP_MessageBoxQuestion,
                                                  QDialogButtonBox::Ok, false, false, false, false);
        QVERIFY(!MessageWindow::s_Answers.contains(reused));
        // The box was built with placement new, so its destructor is called by hand before the raw
        // memory is released. It has no parent that could delete it too.
        reused->~MessageWindow();
        ::operator delete(memory);
    }

    void showWarningIsDeferredAndRegistered()
    {
        QPointer<MessageWindow> box = MessageWindow::showWarning(
            QStringLiteral("Warning"), QStringLiteral("Disk full"), false, QDialogButtonBox::Ok);
        QVERIFY(box);
        // Still hidden on return, so the caller can connect before a signal can be sent.
        QVERIFY(!box->isVisible());
        QTRY_VERIFY(box->isVisible());
        QCOMPARE(box->windowTitle(), QStringLiteral("Warning"));
        Recorder rec;
        rec.attach(box, this);
        // Signing out closes the boxes known to the window manager. This one was never registered
        // by the test, so the helper must have done it, and the closing counts as a refusal.
        Application::instance()->getWindowManager()->cbSigningOut();
        QCOMPARE(rec.seq, (QStringList{"messageRejected(false)", "accepted(false, false)", "closed"}));
        QTRY_VERIFY(box.isNull());
    }

    void showInformationAfterDelay()
    {
        QElapsedTimer clock;
        // Started before the helper is called, so the time measured includes the whole delay and
        // cannot come out shorter than it.
        clock.start();
        QPointer<MessageWindow> box = MessageWindow::showInformation(
            QStringLiteral("Info"), QStringLiteral("Later"), false, 1000, QDialogButtonBox::Ok,
            false, false);
        Recorder rec;
        rec.attach(box, this); // the caller connects while the box waits
        // Gives a box shown with no delay the chance to appear, so the check after it would catch
        // a delay that is ignored.
        QCoreApplication::processEvents();
        QVERIFY(!box->isVisible());
        // The long limit matters only on a slow machine or on failure; the wait ends as soon as
        // the box is visible.
        QTRY_VERIFY_WITH_TIMEOUT(box->isVisible(), 30000);
        // The delay runs on a coarse timer, which Qt may fire up to 5% early.
        QVERIFY2(clock.elapsed() >= 950, qPrintable(QString::number(clock.elapsed())));
        answer(box, Answer::Ok);
        QCOMPARE(rec.seq, (QStringList{"messageAccepted(false)", "accepted(true, false)", "closed"}));
        QTRY_VERIFY(box.isNull());
    }

    void appearance()
    {
        MessageWindow box(nullptr, QStringLiteral("Title"), QStringLiteral("Line one"), false,
                          QStyle::SP_MessageBoxWarning,
                          QDialogButtonBox::Ok | QDialogButtonBox::No | QDialogButtonBox::Cancel,
                          false, false, false, false);
        // This box lives on the stack, so it must not delete itself when closed.
        box.setAttribute(Qt::WA_DeleteOnClose, false);
        box.show();
        QCOMPARE(box.windowTitle(), QStringLiteral("Title"));
        QCOMPARE(box.text(), QStringLiteral("Line one"));
        QVERIFY(box.findChild<QPushButton*>(QStringLiteral("noButton")));
        QVERIFY(box.findChild<QPushButton*>(QStringLiteral("cancelButton")));
        // The accessible name joins the box's text and the button's text, "Line one" and "OK", so
        // the question is heard together with the focused button.
        QCOMPARE(box.buttonBox()->button(QDialogButtonBox::Ok)->accessibleName(),
                 QStringLiteral("Line one OK"));
        // The check box exists in each box and is only hidden when the choice is not offered, so
        // it can be found here all the same.
        QVERIFY(!box.findChild<QCheckBox*>(QStringLiteral("newerAskAgain"))->isVisible());
        // A warning icon was asked for in the constructor, yet no label may carry a picture.
        const auto labels = box.findChildren<QLabel*>();
        for (const QLabel* label : labels)
            QVERIFY(label->pixmap(Qt::ReturnByValue).isNull());
        QVERIFY(!box.windowFlags().testFlag(Qt::WindowMinimizeButtonHint));
        QVERIFY(!box.windowFlags().testFlag(Qt::WindowMaximizeButtonHint));
        QVERIFY(box.windowFlags().testFlag(Qt::MSWindowsFixedSizeDialogHint));
    }

    // A box opens centred over its parent's window, in the style's font family.
    void opensCentredOverItsParentInTheStyleFont_data()
    {
        // The centres of the two frames lie 250 pixels apart across and 110 down, so a box that
        // opened at a fixed spot or in the middle of the screen could not pass both rows.
        QTest::addColumn<QRect>("parentFrame");
        QTest::newRow("left") << QRect(20, 30, 500, 400);
        QTest::newRow("right") << QRect(260, 120, 520, 440);
    }
    void opensCentredOverItsParentInTheStyleFont()
    {
        // The style holder below is declared before the parent window, so a style made here
        // outlives the widgets that use it.
        QFETCH(QRect, parentFrame);
        // The application made its style; a run without one gets its own.
        std::unique_ptr<QML::Style> ownStyle;
        if (!QML::Style::instance())
            ownStyle = std::make_unique<QML::Style>(false);
        QWidget parent;
        parent.setGeometry(parentFrame);
        parent.show();
        // The frame's geometry can be relied on only once the window is really on screen, so its
        // centre is read after this wait.
        QVERIFY(QTest::qWaitForWindowExposed(&parent));
        const QPoint centre = parent.frameGeometry().center();

        QPointer<MessageWindow> box = MessageWindow::showInformation(
            QStringLiteral("Title"), QStringLiteral("A line"), false, 0, Buttons(QDialogButtonBox::Ok), false, false,
            &parent);
        QTRY_VERIFY(box && box->isVisible());
        QVERIFY(QTest::qWaitForWindowExposed(box));
        const QPoint boxCentre = box->frameGeometry().center();
        // Two pixels in all are allowed, because halving odd widths and heights rounds on each
        // axis.
        QVERIFY2((boxCentre - centre).manhattanLength() <= 2,
                 qPrintable(QStringLiteral("%1,%2 over %3,%4").arg(boxCentre.x()).arg(boxCentre.y())
                                .arg(centre.x()).arg(centre.y())));
        // Collects the families in use that are not Roboto; an empty list means that the whole box
        // follows the style.
        const QStringList others = TestSupport::otherFamilies(TestSupport::fontsOf(box.data()), QStringLiteral("Roboto"));
        QVERIFY2(others.isEmpty(), qPrintable(others.join('\n')));
        // Answered and deleted before the parent goes out of scope, so the box does not outlive
        // the window it was opened over.
        answer(box, Answer::Ok);
        QTRY_VERIFY(box.isNull());
    }

    void customButtons()
    {
        QPointer<MessageWindow> box = new MessageWindow(
            nullptr, QStringLiteral("T"), QStringLiteral("X"), false, QStyle::SP_MessageBoxQuestion,
            QDialogButtonBox::Ok, false, false, false, false);
        // Removing the buttons must also forget the default one, and asking for focus on a missing
        // button reports false.
        box->clearButtons();
        QVERIFY(box->buttonBox()->buttons().isEmpty());
        QVERIFY(!box->getDefaultButton());
        QVERIFY(!box->setFocusOnButton(QDialogButtonBox::Ok));
        // The role decides the outcome of a custom button, and the last argument makes it the
        // default. Only "Join" is given as default.
        box->addButton(QStringLiteral("Later"), QDialogButtonBox::RejectRole, false);
        QPushButton* join = box->addButton(QStringLiteral("Join"), QDialogButtonBox::AcceptRole, true);
        QCOMPARE(box->getDefaultButton(), join);
        box->setUserData(42);
        Recorder rec;
        rec.attach(box, this);
        // The data set by the caller has to be readable while the answer is being handled, before
        // the box goes away.
        connect(box, &MessageWindow::messageAccepted, this,
                [&box] { QCOMPARE(box->getUserData().toInt(), 42); });
        box->show();
        // A custom button with the accept role gives the same three signals as a standard Yes or
        // Ok.
        join->click();
        QCOMPARE(rec.seq, (QStringList{"messageAccepted(false)", "accepted(true, false)", "closed"}));
        QTRY_VERIFY(box.isNull());
    }

    void languageChange()
    {
        MessageWindow box(nullptr, QStringLiteral("T"), QStringLiteral("X"), false,
                          QStyle::SP_MessageBoxQuestion,
                          QDialogButtonBox::Yes | QDialogButtonBox::No | QDialogButtonBox::RestoreDefaults,
                          false, true, false, false);
        // As in appearance(), a box on the stack must not delete itself.
        box.setAttribute(Qt::WA_DeleteOnClose, false);
        auto* check = box.findChild<QCheckBox*>(QStringLiteral("newerAskAgain"));
        QCOMPARE(check->text(), QStringLiteral("Never ask again"));
        QCOMPARE(box.buttonBox()->button(QDialogButtonBox::RestoreDefaults)->text(),
                 QStringLiteral("Restore Defaults"));

        MarkingTranslator translator;
        QVERIFY(QCoreApplication::installTranslator(&translator));
        // The change reaches top-level widgets as a posted event.
        QTRY_COMPARE(check->text(), QStringLiteral("<Never ask again>"));
        // Compared without waiting, since the buttons are translated in the same event as the
        // check box. The marks also show that their texts come from the box's own context and not
        // from Qt's.
        QCOMPARE(box.buttonBox()->button(QDialogButtonBox::Yes)->text(), QStringLiteral("<Yes>"));
        QCOMPARE(box.buttonBox()->button(QDialogButtonBox::No)->text(), QStringLiteral("<No>"));
        QCOMPARE(box.buttonBox()->button(QDialogButtonBox::RestoreDefaults)->text(),
                 QStringLiteral("<Restore Defaults>"));
        // Removing the translator announces another language change, so the box must return to its
        // source texts.
        QCoreApplication::removeTranslator(&translator);
        QTRY_COMPARE(check->text(), QStringLiteral("Never ask again"));
        QCOMPARE(box.buttonBox()->button(QDialogButtonBox::Yes)->text(), QStringLiteral("Yes"));
    }
};

// Some cases reach the window manager through Application::instance(), so the run is built on the
// program's own application class and not on a plain QApplication.
KC_OFFSCREEN_TEST_MAIN(TestMessageWindow, ZULKApplication, Made)

#include "tst_message_window.moc"
