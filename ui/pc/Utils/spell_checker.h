#pragma once

#include <QObject>
#include <QString>
#include <QStringList>

#include <memory>

class Hunspell;

namespace Utils {

// The en_US checker shared by every chat input. Its affix and dictionary files lie in the
// writable data path, copied there from the resources when missing.
class SpellChecker : public QObject
{
    Q_OBJECT
public:
    // The process-wide checker, made at the first call.
    static SpellChecker* instance();

    // The program uses instance(); a checker of its own reads the data path as it is now.
    explicit SpellChecker(QObject* parent = nullptr);
    ~SpellChecker() override;

    // True without a dictionary.
    bool spell(const QString& word) const;
    // At most five words close to a misspelt word, in the dictionary's order; none for a
    // word the dictionary knows.
    QStringList suggest(const QString& word) const;

private:
    std::unique_ptr<Hunspell> m_Hunspell;
};

} // namespace Utils
