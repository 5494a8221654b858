// Reading a single-instance message of many call tokens: 1, 2 and 4 MiB; the time per MiB stays
// flat while the reading is linear. Prints milliseconds. Not a test: run it by hand.

#include "Utils/link_dispatch.h"

#include <QElapsedTimer>
#include <QString>
#include <QTextStream>

int main()
{
    QTextStream out(stdout);
    for (int mebibytes : {1, 2, 4}) {
        QString message = QStringLiteral("/opt/kc/KestrovConnect");
        while (message.size() < mebibytes * 1024 * 1024)
            message += QStringLiteral(" --tel:1");
        QElapsedTimer timer;
        timer.start();
        const auto steps = Utils::LinkDispatch::readMessage(message);
        out << mebibytes << " MiB: " << timer.elapsed() << " ms, " << steps.size() << " step(s)\n";
    }
    return 0;
}
