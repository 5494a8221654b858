#include "Utils/spell_checker.h"

#include "Utils/string_helper.h"

#include <Zelq/Utils/Path.h>

#include <hunspell/hunspell.hxx>

#include <QFile>
#include <QFileInfo>
#include <QTextCodec>

namespace Utils {

namespace {

const int kMaxSuggestions = 5;
// Longer words may be further off and still be what was meant.
const int kLongWordLength = 8;
const int kShortWordDistance = 2;
const int kLongWordDistance = 3;

// The file in the data path, copied from the resources first when it is not there. A failed
// copy leaves the checker without that file.
QString dataFile(const QString& name)
{
    const QString path = Zelq::Utils::Path::writableDataPath() + QLatin1Char('/') + name;
    if (!QFile::exists(path))
        QFile::copy(QStringLiteral(":/spellchecker/") + name, path);
    return QFileInfo(path).absoluteFilePath();
}

} // namespace

SpellChecker* SpellChecker::instance()
{
    static SpellChecker checker;
    return &checker;
}

SpellChecker::SpellChecker(QObject* parent) : QObject(parent)
{
    const QString affix = dataFile(QStringLiteral("en_US.aff"));
    const QString dictionary = dataFile(QStringLiteral("en_US.dic"));
    // The word lists' licence travels with every copy of them.
    dataFile(QStringLiteral("en_US.copyright"));
    m_Hunspell = std::make_unique<Hunspell>(QFile::encodeName(affix).constData(),
                                            QFile::encodeName(dictionary).constData());
}

SpellChecker::~SpellChecker() = default;

bool SpellChecker::spell(const QString& word) const
{
    return !m_Hunspell || m_Hunspell->spell(word.toUtf8().toStdString());
}

QStringList SpellChecker::suggest(const QString& word) const
{
    QStringList result;
    const std::string utf8 = word.toUtf8().toStdString();
    QTextCodec* codec = QTextCodec::codecForName("UTF-8");
    if (!m_Hunspell || m_Hunspell->spell(utf8) || !codec)
        return result;
    const int allowed = word.size() <= kLongWordLength ? kShortWordDistance : kLongWordDistance;
    for (const std::string& candidate : m_Hunspell->suggest(utf8)) {
        QTextCodec::ConverterState state;
        const QString suggestion = codec->toUnicode(candidate.data(), int(candidate.size()), &state);
        // A sequence cut off at the end is no more valid than a wrong byte inside.
        if (state.invalidChars > 0 || state.remainingChars > 0)
            continue;
        if (StringHelper::levenshteinDistance(suggestion, word) > allowed)
            continue;
        result.append(suggestion);
        if (result.size() == kMaxSuggestions)
            break;
    }
    return result;
}

} // namespace Utils
