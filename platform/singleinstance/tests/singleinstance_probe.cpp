// Usage: singleinstance_probe <id> [text]
// Prints "primary" or "secondary". A primary prints the first message it receives and exits
// from inside the handler; a secondary sends text and exits 0 when the primary acknowledged it.
#include <QtSingleApplication.h>

#include <QStringList>
#include <cstdio>
#include <cstdlib>

int main(int argc, char** argv)
{
    if (argc < 2)
        return 2;
    QtSingleApplication app(QString::fromLocal8Bit(argv[1]), argc, argv);
    if (app.isRunning()) {
        std::fputs("secondary\n", stdout);
        std::fflush(stdout);
        const QStringList args = app.arguments();
        return app.sendMessage(args.size() > 2 ? args.at(2) : QString()) ? 0 : 1;
    }
    std::fputs("primary\n", stdout);
    std::fflush(stdout);
    QObject::connect(&app, &QtSingleApplication::messageReceived, &app, [](const QString& text) {
        std::fputs(text.toUtf8().constData(), stdout);
        std::fputs("\n", stdout);
        std::fflush(stdout);
        // Leave straight from the handler: the sender must still get its acknowledgement.
        std::exit(0);
    });
    return app.exec();
}
