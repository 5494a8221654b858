/*
 * Checks which picture the avatar provider serves for an id, at what size and in what shape. An id
 * starts with a key that selects a contact or presence and ends with the name of the default
 * artwork to use when no picture is found. The cases feed the provider from a simulated contact,
 * an on-demand presence or a directly set presence, then compare sizes and sample pixels. The 2D
 * renderer switch is global to the process and changes the result, so cases that depend on it set
 * it through a guard. A last case covers the numbering of flipped image sources.
 */
#include "Providers/avatar_image_provider.h"
#include "Providers/branded_image_provider.h"
#include "Providers/flipped_image_provider.h"
#include "libqml/utils/style.h"

#include <configured_session.h>
#include <env_guard.h>

#include <Zelq/Contacts/Contacts.h>
#include <Zelq/Contacts/IContact.h>
#include <Zelq/Presence/PresenceData.h>
#include <Zelq/Presence/PresenceOnDemandHandler.h>
#include <Zelq/Sessions/SessionManagerBase.h>
#include <Zelq/Setting/Settings.h>

#include <QImage>
#include <QPainter>
#include <QQuickItem>
#include <QQuickItemGrabResult>
#include <QQuickWindow>
#include <QSignalSpy>
#include <QStandardItemModel>
#include <QTemporaryDir>
#include <QTest>

#include <memory>
#include <sim_part.h>

using TestSupport::ConfiguredSession;
using TestSupport::simService;

namespace {
// Restores the process-wide renderer switch.
class RendererGuard
{
public:
    // The old value is read in the initialiser, before the body overwrites the switch.
    explicit RendererGuard(bool on) : m_Before(Zelq::Setting::Settings::is2dRendererEnabled())
    {
        Zelq::Setting::Settings::setIs2dRendererEnabled(on);
    }
    // Runs also when a failed QCOMPARE returns early from a test, so the switch does not leak into
    // the next row.
    ~RendererGuard() { Zelq::Setting::Settings::setIs2dRendererEnabled(m_Before); }

private:
    bool m_Before;
};

// Loads the expected artwork straight from the branded provider, without asking for a size, so
// that it can be compared pixel by pixel with what the avatar provider serves.
QImage branded(const QString& path)
{
    return Providers::BrandedImageProvider::instance()->requestImage(QStringLiteral("0/") + path, nullptr, QSize());
}

// A red square picture with a contact of its own.
QString writePicture(const QTemporaryDir& dir, QColor color)
{
    QImage image(40, 40, QImage::Format_ARGB32);
    image.fill(color);
    // The file is named after the colour: red is "#ff0000", which gives "ff0000.png". A second
    // call with the same directory and colour therefore overwrites the same file.
    const QString path = dir.filePath(color.name().mid(1) + QStringLiteral(".png"));
    image.save(path);
    return path;
}
} // namespace

class TestAvatarImageProvider : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        // The data directory is redirected before the client is created, so that client code
        // reading this variable sees the temporary directory.
        m_DataHome = std::make_unique<TestSupport::EnvGuard>("XDG_DATA_HOME", QFile::encodeName(m_Data.path()));
        m_Client = std::make_unique<TestSupport::SimClient>();
        new QML::Style(true, this);
    }
    void cleanupTestCase() { m_Client.reset(); }

    void defaultArtwork_data()
    {
        QTest::addColumn<QString>("id");
        QTest::addColumn<QString>("image");
        // The artwork name and the optional size part form the file name: "_small" with
        // "avatar_room" gives "avatar_room_small.png". Without a size part, or with an unknown one
        // such as "x", the suffix is "_regular". The key "default" is matched regardless of case.
        QTest::newRow("room small") << "default/_small/avatar_room" << "presence/avatar_room_small.png";
        QTest::newRow("plain") << "default/avatar" << "presence/avatar_regular.png";
        QTest::newRow("group large") << "default/_large/avatar_group" << "presence/avatar_group_large.png";
        QTest::newRow("mini chat") << "DEFAULT/_mini/avatar_chat" << "presence/avatar_chat_mini.png";
        QTest::newRow("call only") << "default/avatar_callonly" << "presence/avatar_callonly_regular.png";
        QTest::newRow("unknown contact") << "nobody/_small/avatar_space" << "presence/avatar_space_small.png";
        QTest::newRow("cloud conversation") << "PluvoConversationId/x/avatar_mention"
                                            << "presence/avatar_mention_regular.png";
    }

    void defaultArtwork()
    {
        QFETCH(QString, id);
        QFETCH(QString, image);
        RendererGuard renderer(false);
        Providers::AvatarImageProvider provider;
        QSize size;
        const QImage served = provider.requestPixmap(id, &size, QSize()).toImage();
        const QImage expected = branded(image);
        // Without this check, two failed loads could compare as equal null images and the row
        // would pass.
        QVERIFY(!expected.isNull());
        QCOMPARE(size, expected.size());
        // The trip through a pixmap can change the pixel format, and images in different formats
        // may compare unequal, so both sides are converted first.
        QCOMPARE(served.convertToFormat(QImage::Format_ARGB32_Premultiplied),
                 expected.convertToFormat(QImage::Format_ARGB32_Premultiplied));
    }

    void emptyIdGivesNothing()
    {
        Providers::AvatarImageProvider provider;
        QVERIFY(provider.requestPixmap(QString(), nullptr, QSize()).isNull());
    }

    void contactPictures_data()
    {
        QTest::addColumn<QString>("lookup"); // "id", "31", "78", "pod", "last", "pod-last"
        QTest::newRow("identifier") << "id";
        QTest::newRow("cloud user id") << "31";
        QTest::newRow("cloud guid") << "78";
        QTest::newRow("presence on demand") << "pod";
        QTest::newRow("last presence") << "last";
        QTest::newRow("last presence, unknown on demand") << "pod-last";
    }

    void contactPictures()
    {
        QFETCH(QString, lookup);
        RendererGuard renderer(false);
        QTemporaryDir pictures;
        ConfiguredSession signedIn({{12, true}}, {"presence"});
        TestSupport::simPeople().addContact({{"jid", "pic@kestrov.invalid"},
                                             {"avatar", writePicture(pictures, Qt::red)},
                                             {"31", "cloud-user"},
                                             {"78", "cloud-guid"}});
        // Lets pending events run so that the new contact can reach the contacts manager before it
        // is looked up.
        QCoreApplication::processEvents();
        auto contacts = signedIn.session()->contactsManager();
        auto contact = contacts->getContactByJid(QStringLiteral("pic@kestrov.invalid"));
        QVERIFY(contact);

        Zelq::Presence::PresenceOnDemandHandler pod;
        QStandardItemModel directory;
        // The model row makes "outsider" known to the handler; it must be added before getPresence
        // is asked for that name.
        directory.appendRow(new QStandardItem(QStringLiteral("outsider")));
        pod.addModel(&directory);
        pod.getPresence(QStringLiteral("outsider"))->setAvatar(QImage(writePicture(pictures, Qt::red)));
        Zelq::Presence::PresenceData last;
        last.setAvatar(QImage(writePicture(pictures, Qt::red)));

        // The on-demand handler is passed only for "pod" and "pod-last". In the latter the key is
        // "someone-else", which the directory does not list, so the picture has to come from the
        // last presence.
        Providers::AvatarImageProvider provider(contacts, lookup.startsWith("pod") ? &pod : nullptr, nullptr);
        QString key = lookup == "id"    ? QString::number(contact->getId())
                      : lookup == "31"  ? QStringLiteral("cloud-user")
                      : lookup == "78"  ? QStringLiteral("cloud-guid")
                      : lookup == "pod" ? QStringLiteral("outsider")
                                        : QStringLiteral("someone-else");
        // Matches both "last" and "pod-last". The provider is given a pointer to a local that is
        // declared before it and so outlives it.
        if (lookup.endsWith("last"))
            provider.setPresence(&last);
        QSize size;
        const QImage image = provider.requestPixmap(key + QStringLiteral("/avatar"), &size, QSize(20, 20)).toImage();
        QCOMPARE(size, QSize(20, 20));
        QCOMPARE(QColor(image.pixel(10, 10)), QColor(Qt::red));
    }

    void roundWithTheTwoDRenderer_data()
    {
        QTest::addColumn<bool>("renderer2d");
        QTest::addColumn<QSize>("requested");
        QTest::addColumn<QSize>("served");
        QTest::addColumn<bool>("cornerClear");
        // The corners are cut only if the 2D renderer is on and a real size is requested. With
        // QSize(0, 0) the 40 by 40 picture is served unscaled and stays square.
        QTest::newRow("2D, scaled") << true << QSize(20, 20) << QSize(20, 20) << true;
        QTest::newRow("other renderer") << false << QSize(20, 20) << QSize(20, 20) << false;
        QTest::newRow("2D, no size") << true << QSize(0, 0) << QSize(40, 40) << false;
    }

    void roundWithTheTwoDRenderer()
    {
        QFETCH(bool, renderer2d);
        QFETCH(QSize, requested);
        QFETCH(QSize, served);
        QFETCH(bool, cornerClear);
        RendererGuard renderer(renderer2d);
        QTemporaryDir pictures;
        Zelq::Presence::PresenceData presence;
        presence.setAvatar(QImage(writePicture(pictures, Qt::red)));
        Providers::AvatarImageProvider provider;
        provider.setPresence(&presence);
        QSize size;
        const QImage image = provider.requestPixmap(QStringLiteral("x/avatar"), &size, requested).toImage();
        QCOMPARE(size, served);
        // Pixel (0, 0) lies outside the inscribed circle, so it is fully transparent exactly when
        // the picture was rounded. The centre stays red in either shape.
        QCOMPARE(qAlpha(image.pixel(0, 0)) == 0, cornerClear);
        QCOMPARE(QColor(image.pixel(served.width() / 2, served.height() / 2)), QColor(Qt::red));
    }

    void flippedGrabs()
    {
        QQuickWindow window;
        window.resize(8, 8);
        auto* item = new QQuickItem(window.contentItem());
        item->setSize(QSizeF(8, 8));
        Providers::FlippedImageProvider* flipped = Providers::FlippedImageProvider::instance();
        const QString first = flipped->toImageSource(nullptr);
        const QString second = flipped->toImageSource(nullptr);
        // The numbering belongs to a shared instance, so the test reads the first number instead
        // of assuming one: if the first source ends in 7, the second must end in 8.
        const int n = first.mid(QStringLiteral("image://flipped/").size()).toInt();
        QCOMPARE(first, QStringLiteral("image://flipped/%1").arg(n));
        QCOMPARE(second, QStringLiteral("image://flipped/%1").arg(n + 1));
        QSize size;
        QCOMPARE(flipped->requestImage(first, &size, QSize()), flipped->requestImage(second, nullptr, QSize()));
    }

private:
    // Members are destroyed in reverse order, so the directory outlives both the environment guard
    // and the client.
    QTemporaryDir m_Data;
    std::unique_ptr<TestSupport::EnvGuard> m_DataHome;
    std::unique_ptr<TestSupport::SimClient> m_Client;
};

QTEST_MAIN(TestAvatarImageProvider)
#include "tst_avatar_image_provider.moc"
