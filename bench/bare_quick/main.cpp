// The reference of the benchmarks: the least a Qt Quick program does to show one Controls
// button. Prints the wall-clock time of its first frame, in milliseconds since the epoch; with
// --quit-after-first-frame it then ends.
#include <QDateTime>
#include <QGuiApplication>
#include <QQuickView>
#include <QTextStream>

int main(int argc, char** argv)
{
    QGuiApplication app(argc, argv);
    const bool quitAfterFirstFrame = app.arguments().contains(QStringLiteral("--quit-after-first-frame"));
    QQuickView view;
    QObject::connect(&view, &QQuickWindow::frameSwapped, &view, [quitAfterFirstFrame] {
        static bool printed = false;
        if (printed)
            return;
        printed = true;
        QTextStream(stdout) << "first frame " << QDateTime::currentMSecsSinceEpoch() << Qt::endl;
        if (quitAfterFirstFrame)
            QCoreApplication::quit();
    });
    view.setResizeMode(QQuickView::SizeRootObjectToView);
    view.setSource(QUrl(QStringLiteral("qrc:/main.qml")));
    view.show();
    return app.exec();
}
