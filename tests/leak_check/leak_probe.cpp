// Leaks one block from inside the event loop, on purpose: the sanitizer tree's leak pass must
// report it with this file's frames, or it would miss what the program leaks from the loop.
#include <QGuiApplication>
#include <QTimer>

namespace {
struct Holder
{
    QTimer* timer;
};

// A frame of its own at any optimisation level, for the report to name.
[[gnu::noinline]] void leakFromTheEventLoop()
{
    new Holder{new QTimer};
}
} // namespace

int main(int argc, char** argv)
{
    QGuiApplication app(argc, argv);
    QTimer::singleShot(0, &app, [&app] {
        leakFromTheEventLoop();
        app.quit();
    });
    return app.exec();
}
