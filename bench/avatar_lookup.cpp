// Requests the avatar of every contact of a 10,000-contact list, by identifier and by the
// cloud user id (property 31), and prints the milliseconds of each pass.

#include "Providers/avatar_image_provider.h"

#include <configured_session.h>
#include <env_guard.h>

#include <Zelq/Contacts/Contacts.h>
#include <Zelq/Contacts/IContact.h>
#include <Zelq/Sessions/SessionManagerBase.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QTextStream>
#include <sim_part.h>

// Fills the simulated contact list, collects the contacts' numeric ids, and then sends one
// provider two timed runs of 32 by 32 requests. The runs differ in the key before "/avatar": a
// number in the first, a "user-N" string in the second. They share the provider, so whatever it
// keeps from the first is there for the second.
int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QTemporaryDir data;
    // Set before the client and session are made; the directory, declared earlier, outlives them
    // both.
    TestSupport::EnvGuard dataHome("XDG_DATA_HOME", QFile::encodeName(data.path()));
    TestSupport::SimClient client;
    TestSupport::ConfiguredSession signedIn({});
    const int count = 10000;
    for (int i = 0; i < count; ++i)
        TestSupport::simPeople().addContact({{"jid", QStringLiteral("c%1@bench.invalid").arg(i)},
                                             {"31", QStringLiteral("user-%1").arg(i)}});
    QCoreApplication::processEvents();

    auto contacts = signedIn.session()->contactsManager();
    Providers::AvatarImageProvider provider(contacts, nullptr, nullptr);
    QList<int> ids;
    // Done before the timer starts, so finding contacts by jid is not measured. A jid that finds
    // nothing is skipped, which the count printed for the first pass shows.
    for (int i = 0; i < count; ++i)
        if (auto contact = contacts->getContactByJid(QStringLiteral("c%1@bench.invalid").arg(i)))
            ids << contact->getId();

    QTextStream out(stdout);
    QElapsedTimer timer;
    timer.start();
    for (int id : qAsConst(ids))
        provider.requestPixmap(QString::number(id) + QStringLiteral("/avatar"), nullptr, QSize(32, 32));
    out << "avatars by identifier (" << ids.size() << "): " << timer.elapsed() << " ms\n";
    timer.restart();
    for (int i = 0; i < count; ++i)
        provider.requestPixmap(QStringLiteral("user-%1/avatar").arg(i), nullptr, QSize(32, 32));
    out << "avatars by property 31 (" << count << "): " << timer.elapsed() << " ms\n";
    return 0;
}
