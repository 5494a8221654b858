// Writes 10,000 contacts into a drag area (which sorts them) and starts a drag (which draws
// the picture), printing the milliseconds of each step and the peak memory.
#include "libqml/items/declarative_drag_area.h"

#include <Zelq/Contacts/IContact.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QQuickView>
#include <QStyleHints>
#include <QTest>

#include <sys/resource.h>

#include <cstdio>
#include <memory>
#include <vector>

// Prepares contacts in the reverse of their sorted order, shows a small view holding one drag
// area, then times handing it the list and a synthetic press and move. The contacts and the window
// are ready before the clock starts, so neither counts in the two times.
int main(int argc, char** argv)
{
    // Both variables must be set before QApplication, which loads the platform plugin as it is
    // constructed. A platform already chosen is kept.
    qputenv("QT_QPA_PLATFORM", qEnvironmentVariableIsSet("QT_QPA_PLATFORM") ? qgetenv("QT_QPA_PLATFORM") : "offscreen");
    qputenv("QT_QUICK_BACKEND", "software");
    QApplication app(argc, argv);
    const int count = argc > 1 ? QByteArray(argv[1]).toInt() : 10000;

    // Owns the contacts, while the list holds bare pointers to them. Declared before the view, it
    // is destroyed after it.
    std::vector<std::unique_ptr<Zelq::Contacts::IContact>> contacts;
    QList<QObject*> list;
    for (int i = 0; i < count; ++i) {
        // Six padded digits make text order match number order: of 10,000, the first made is
        // "Contact 010000" and the last "Contact 000001".
        auto contact = std::make_unique<Zelq::Contacts::IContact>();
        // Reverse order: the sort has the most to do.
        contact->setProperty(Zelq::Contacts::Properties::DisplayName, QStringLiteral("Contact %1").arg(count - i, 6, 10, QLatin1Char('0')));
        list << contact.get();
        contacts.push_back(std::move(contact));
    }

    QQuickView view;
    view.resize(200, 200);
    auto* area = new DeclarativeDragArea(view.contentItem());
    area->setSize(QSizeF(200, 200));
    area->setMimeType(QStringLiteral("application/zulk.contact"));
    area->setData("bench");
    view.show();
    if (!QTest::qWaitForWindowExposed(&view))
        return 1;

    QElapsedTimer timer;
    timer.start();
    area->setContacts(list);
    // Returns the sort's time and starts the drag's from zero, press included.
    const qint64 sortMs = timer.restart();
    QTest::mousePress(&view, Qt::LeftButton, {}, QPoint(10, 10));
    // With a start distance of 10, the pointer goes from x 10 to 20.
    QTest::mouseMove(&view, QPoint(10 + QGuiApplication::styleHints()->startDragDistance(), 10));
    const qint64 dragMs = timer.elapsed();
    QTest::mouseRelease(&view, Qt::LeftButton, {}, QPoint(10, 10));

    rusage usage {};
    getrusage(RUSAGE_SELF, &usage);
    std::printf("contacts: %d\nwrite and sort: %lld ms\nstart drag (picture): %lld ms\npeak memory: %ld KiB\n", count,
                static_cast<long long>(sortMs), static_cast<long long>(dragMs), usage.ru_maxrss);
    return 0;
}
