/*
 * A translator without texts: it returns a null string for everything, so Qt moves on to other
 * translators or the source text, and language resets are merely counted.
 */
#include <Zelq/Utils/OnTheFlyBrandingTranslator.h>

namespace Zelq {
namespace Utils {

OnTheFlyBrandingTranslator::OnTheFlyBrandingTranslator(QObject* parent) : QTranslator(parent) {}

void OnTheFlyBrandingTranslator::resetActiveLanguage() { ++m_ResetCount; }

int OnTheFlyBrandingTranslator::resetCount() const { return m_ResetCount; }

bool OnTheFlyBrandingTranslator::isEmpty() const { return true; }

QString OnTheFlyBrandingTranslator::translate(const char*, const char*, const char*, int) const
{
    return QString();
}

} // namespace Utils
} // namespace Zelq
