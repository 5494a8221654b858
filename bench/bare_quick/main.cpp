// The reference of bench/startup.sh: the least a Qt Quick program does to show one Controls
// button. Prints the wall-clock time of its first frame, in milliseconds since the epoch.
#include <QDateTime>
#include <QGuiApplication>
#include <QQuickView>
#include <QTextStream>

int main(int argc, char** argv)
{
    QGuiApplication app(argc, argv);
    QQuickView view;
    QObject::connect(&view, &QQuickWindow::frameSwapped, &view, [] {
        static bool printed = false;
        if (printed)
            return;
        printed = true;
        QTextStream(stdout) << "first frame " << QDateTime::currentMSecsSinceEpoch() << Qt::endl;
    });
    view.setResizeMode(QQuickView::SizeRootObjectToView);
    view.setSource(QUrl(QStringLiteral("qrc:/main.qml")));
    view.show();
    return app.exec();
}
