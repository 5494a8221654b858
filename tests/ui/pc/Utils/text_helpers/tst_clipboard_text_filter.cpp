/*
 * Checks the filters that reduce pasted text to a dialpad string, a contact card number, or a
 * phone number or URI. Each test slot takes its rows from the matching _data slot and makes one
 * static call per row, so no state passes between rows. The last pair covers the validity check
 * for the accepted set, and rows in the first two show that an unusable set yields an empty
 * result.
 */
#include "Utils/clipboard_text_filter.h"

#include <QTest>

using Utils::ClipboardTextFilter;

namespace {
// Sets are written like the inside of a regular expression's brackets, so 0-9 is a range. The two
// differ just in the #; without it words are dropped and do not become commas, although both sets
// accept the comma.
const QString kDialpadWithPause = QStringLiteral("0-9#*+,");
const QString kDialpadNoPause = QStringLiteral("0-9*+,");
} // namespace

class TestClipboardTextFilter : public QObject
{
    Q_OBJECT
private slots:
    void dialpad_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("accepted");
        QTest::addColumn<QString>("expected");
        // "Call" comes before any digit and is dropped, "ext" becomes a comma, and so does the
        // trailing "now". Blanks, brackets and the hyphen vanish, which leaves +15551234567,89,
        // with its last comma.
        QTest::newRow("words become pauses")
            << "Call +1 (555) 123-4567 ext 89 now" << kDialpadWithPause << "+15551234567,89,";
        QTest::newRow("no leading pause") << "Dial: 555 1234" << kDialpadWithPause << "5551234";
        // "ext: code A" counts as a single run of words, so it gives one comma and not three.
        QTest::newRow("words with colons and blanks are one run")
            << "12 ext: code A 34" << kDialpadWithPause << "12,34";
        QTest::newRow("without tone key only filtering")
            << "Call +1 (555) 123-4567 ext 89 now" << kDialpadNoPause << "+1555123456789";
        // The other half of the condition: # is accepted here but the comma is not, so the word
        // leaves no pause.
        QTest::newRow("pause needs an accepted comma")
            << "12 wait 34" << "0-9#" << "1234";
        // Of the four pluses just the first survives, because it is the only one with nothing kept
        // before it.
        QTest::newRow("only a leading plus") << "++49+30 +1" << kDialpadWithPause << "+49301";
        QTest::newRow("plus after a dropped leading word stays")
            << "tel +49" << kDialpadWithPause << "+49";
        QTest::newRow("non-ASCII letters are not words")
            << QString::fromUtf8("\xC3\xA9 12") << kDialpadWithPause << "12";
        QTest::newRow("empty") << "" << kDialpadWithPause << "";
        QTest::newRow("empty accepted set drops all") << "12 ab 34" << "" << "";
        QTest::newRow("broken accepted set drops all") << "12 ab 34" << "0-9\\" << "";
    }
    void dialpad()
    {
        QFETCH(QString, text);
        QFETCH(QString, accepted);
        QFETCH(QString, expected);
        QCOMPARE(ClipboardTextFilter::dialpadText(text, accepted), expected);
    }

    void contactCard_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("accepted");
        QTest::addColumn<QString>("expected");
        // The blank is in the accepted set, so inner blanks stay, and those left at both ends are
        // trimmed afterwards.
        QTest::newRow("keeps accepted, trims") << "  tel: +1 555 12 " << "0-9+ " << "+1 555 12";
        // Every plus is kept here, where the dialpad filter would have reduced the same text to
        // 123.
        QTest::newRow("no plus rule") << "1+2+3" << "0-9+" << "1+2+3";
        QTest::newRow("nothing accepted is left") << "abc" << "0-9" << "";
        QTest::newRow("broken accepted set drops all") << "123" << "\\" << "";
    }
    void contactCard()
    {
        QFETCH(QString, text);
        QFETCH(QString, accepted);
        QFETCH(QString, expected);
        QCOMPARE(ClipboardTextFilter::contactCardNumber(text, accepted), expected);
    }

    void phoneOrUri_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("expected");
        // Text that starts with a known scheme keeps letters and URI punctuation; the blank and
        // the brackets are still removed, so "(home)" ends up as "home".
        QTest::newRow("tel keeps its characters")
            << "tel:+1-555;ext=12 (home)" << "tel:+1-555;ext=12home";
        QTest::newRow("sip address") << "  sip:alice@example.com>" << "sip:alice@example.com";
        QTest::newRow("sips address") << "sips:bob@host.org;transport=tls"
                                      << "sips:bob@host.org;transport=tls";
        QTest::newRow("uri keeps inner pluses") << "tel:+1+2" << "tel:+1+2";
        // In capitals the scheme is not recognised, so the text is handled as a plain number and
        // loses its letters.
        QTest::newRow("scheme is case-sensitive") << "TEL:+1 555" << "+1555";
        QTest::newRow("scheme only at the start") << "call tel:123" << "123";
        // Without a scheme the plus rule applies: the one in front stays and the one between 12
        // and 34 goes.
        QTest::newRow("plain number keeps first plus") << "+1 (555) 12+34" << "+15551234";
        QTest::newRow("dial characters") << "*67#-12" << "*67#-12";
        QTest::newRow("empty") << "   " << "";
    }
    void phoneOrUri()
    {
        QFETCH(QString, text);
        QFETCH(QString, expected);
        QCOMPARE(ClipboardTextFilter::phoneNumberOrTelUri(text), expected);
    }

    void characterSets_data()
    {
        QTest::addColumn<QString>("accepted");
        QTest::addColumn<bool>("valid");
        QTest::newRow("range") << "0-9#*+," << true;
        // An empty set counts as invalid, in line with the rows above where it drops the whole
        // text.
        QTest::newRow("empty") << "" << false;
        QTest::newRow("trailing escape") << "0-9\\" << false;
        QTest::newRow("reversed range") << "9-0" << false;
    }
    void characterSets()
    {
        QFETCH(QString, accepted);
        QFETCH(bool, valid);
        QCOMPARE(ClipboardTextFilter::isValidCharacterSet(accepted), valid);
    }
};

// No application object is created, as these calls work on strings alone.
QTEST_APPLESS_MAIN(TestClipboardTextFilter)

#include "tst_clipboard_text_filter.moc"
