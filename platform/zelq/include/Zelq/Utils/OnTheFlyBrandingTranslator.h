#pragma once

#include <QTranslator>

namespace Zelq {
namespace Utils {

// Texts delivered by on-the-fly branding. The simulated service delivers none, so it
// translates nothing.
class OnTheFlyBrandingTranslator : public QTranslator
{
    Q_OBJECT
public:
    explicit OnTheFlyBrandingTranslator(QObject* parent = nullptr);

    // Picks up the application language again after a language change.
    void resetActiveLanguage();
    // How often the language was reset; for tests.
    int resetCount() const;

    bool isEmpty() const override;
    QString translate(const char* context, const char* sourceText,
                      const char* disambiguation = nullptr, int n = -1) const override;

private:
    int m_ResetCount = 0;
};

} // namespace Utils
} // namespace Zelq
