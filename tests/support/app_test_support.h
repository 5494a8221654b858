#pragma once

#include "Dialogs/message_window.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialogButtonBox>
#include <QList>
#include <QStringList>
#include <QTimer>
#include <QUrl>
#include <QWidget>

#include <functional>

namespace AppTest {

// Message boxes among the top-level widgets: the visible ones, or all when visibleOnly is
// false; only those with that title when one is given.
inline QList<Dialogs::MessageWindow*> findBoxes(bool visibleOnly, const QString& title = QString())
{
    QList<Dialogs::MessageWindow*> boxes;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* box = qobject_cast<Dialogs::MessageWindow*>(w);
            box && (box->isVisible() || !visibleOnly) && (title.isNull() || box->windowTitle() == title))
            boxes.append(box);
    return boxes;
}

inline QList<Dialogs::MessageWindow*> openBoxes() { return findBoxes(true); }

inline QStringList buttonTexts(Dialogs::MessageWindow* box)
{
    QStringList texts;
    for (QAbstractButton* b : box->buttonBox()->buttons())
        texts.append(b->text());
    texts.sort();
    return texts;
}

inline bool clickButton(Dialogs::MessageWindow* box, const QString& text)
{
    for (QAbstractButton* b : box->buttonBox()->buttons()) {
        if (b->text() == text) {
            b->click();
            return true;
        }
    }
    return false;
}

inline void closeAllBoxes()
{
    for (Dialogs::MessageWindow* box : openBoxes())
        delete box;
}

// Answers the next modal box from its own event loop: `answer` gets the box once it shows.
class BoxAnswerer : public QObject
{
public:
    explicit BoxAnswerer(std::function<void(Dialogs::MessageWindow*)> answer)
        : m_Answer(std::move(answer))
    {
        m_Timer.setInterval(5);
        QObject::connect(&m_Timer, &QTimer::timeout, this, [this] {
            const QList<Dialogs::MessageWindow*> boxes = openBoxes();
            if (boxes.size() != 1)
                return;
            m_Timer.stop();
            title = boxes.first()->windowTitle();
            text = boxes.first()->text();
            m_Answer(boxes.first());
        });
        m_Timer.start();
    }
    QString title;
    QString text;

private:
    std::function<void(Dialogs::MessageWindow*)> m_Answer;
    QTimer m_Timer;
};

// Catches the addresses handed to the desktop.
class UrlCatcher : public QObject
{
    Q_OBJECT
public:
    QList<QUrl> urls;
public slots:
    void open(const QUrl& url) { urls.append(url); }
};

} // namespace AppTest
