#pragma once
// The program's message boxes on screen: finding, answering and clearing them.

#include "Dialogs/message_window.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialogButtonBox>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QPushButton>
#include <QStringList>
#include <QTest>
#include <QTimer>
#include <QWidget>

#include <functional>

namespace TestSupport {

// Every box counts, also one still waiting to show or closed and not yet deleted; shown
// boxes are the ones the user sees.
enum BoxSelection { AllBoxes, ShownBoxes };

// The message boxes among the top-level widgets; only those with that title when one is given.
inline QList<Dialogs::MessageWindow*> messageBoxes(BoxSelection which = AllBoxes,
                                                   const QString& title = QString())
{
    QList<Dialogs::MessageWindow*> found;
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (auto* box = qobject_cast<Dialogs::MessageWindow*>(widget);
            box && (which == AllBoxes || box->isVisible()) && (title.isNull() || box->windowTitle() == title))
            found << box;
    return found;
}

// Clicks the box's button with that text (standard or added); false when there is none.
inline bool clickButton(Dialogs::MessageWindow* box, const QString& text)
{
    if (!box)
        return false;
    for (QAbstractButton* button : box->buttonBox()->buttons()) {
        if (button->text().remove(QLatin1Char('&')) == text) {
            button->click();
            return true;
        }
    }
    return false;
}

// The box's button with that text (standard or added), or null.
inline QAbstractButton* buttonWithText(Dialogs::MessageWindow* box, const QString& text)
{
    for (QAbstractButton* button : box ? box->buttonBox()->buttons() : QList<QAbstractButton*>())
        if (button->text().remove(QLatin1Char('&')) == text)
            return button;
    return nullptr;
}

// The platform lays the button roles out in its own order; checks that leave that order
// alone take the texts sorted.
enum ButtonOrder { BoxOrder, SortedTexts };

// The button texts of a box.
inline QStringList buttonTexts(Dialogs::MessageWindow* box, ButtonOrder order = BoxOrder)
{
    QStringList texts;
    for (QAbstractButton* button : box->buttonBox()->buttons())
        texts << button->text().remove(QLatin1Char('&'));
    if (order == SortedTexts)
        texts.sort();
    return texts;
}

// Deletes every message box left, so that none reaches the next test.
inline void deleteMessageBoxes() { qDeleteAll(messageBoxes()); }

// Deletes every message box left when it goes, so a failed check leaves none behind.
struct MessageBoxCleaner
{
    ~MessageBoxCleaner() { deleteMessageBoxes(); }
};

// Answers the next modal box from its own event loop: `answer` gets the box once it is the
// only one shown.
class BoxAnswerer : public QObject
{
public:
    explicit BoxAnswerer(std::function<void(Dialogs::MessageWindow*)> answer)
        : m_Answer(std::move(answer))
    {
        m_Timer.setInterval(5);
        QObject::connect(&m_Timer, &QTimer::timeout, this, [this] {
            const QList<Dialogs::MessageWindow*> boxes = messageBoxes(ShownBoxes);
            if (boxes.size() != 1)
                return;
            m_Timer.stop();
            QPointer<Dialogs::MessageWindow> box = boxes.first();
            title = box->windowTitle();
            text = box->text();
            m_Answer(box);
            // A box the answer left up would keep its loop running until the test's time is up:
            // it is closed and the test fails now instead.
            if (box && box->isVisible()) {
                box->close();
                QTest::qFail("the answer left the message box open", __FILE__, __LINE__);
            }
        });
        m_Timer.start();
    }
    QString title;
    QString text;

private:
    std::function<void(Dialogs::MessageWindow*)> m_Answer;
    QTimer m_Timer;
};

// Answers every box as it shows with the button of that text (else closes it), a box opened
// while another waits as well, so that a second question fails a check instead of waiting for
// the time limit. Keeps the titles and texts it was asked, in order.
class EveryBoxAnswered : public QObject
{
public:
    explicit EveryBoxAnswered(const QString& answer)
    {
        m_Timer.setInterval(5);
        QObject::connect(&m_Timer, &QTimer::timeout, this, [this, answer] {
            for (Dialogs::MessageWindow* box : messageBoxes(ShownBoxes)) {
                if (m_Seen.contains(box))
                    continue;
                m_Seen << box;
                titles << box->windowTitle();
                asked << box->text();
                if (!clickButton(box, answer))
                    box->close();
            }
        });
        m_Timer.start();
    }
    QStringList titles;
    QStringList asked;

private:
    QList<QPointer<Dialogs::MessageWindow>> m_Seen;
    QTimer m_Timer;
};

} // namespace TestSupport
