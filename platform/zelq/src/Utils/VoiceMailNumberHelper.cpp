/*
 * Holds a voice mail number and its on/off state. Setting an equal number is silent, but
 * setVoiceMailEnabled() emits on each call, so its listeners must cope with repeats.
 */
#include <Zelq/Utils/VoiceMailNumberHelper.h>

namespace Zelq {
namespace Utils {

VoiceMailNumberHelper::VoiceMailNumberHelper(const QString& number, bool enabled, QObject* parent)
    : QObject(parent), m_Number(number), m_Enabled(enabled)
{
}

void VoiceMailNumberHelper::setVoiceMailEnabled(bool enabled)
{
    m_Enabled = enabled;
    emit voiceMailEnabledChanged(enabled);
}

void VoiceMailNumberHelper::setVoiceMailNumber(const QString& number)
{
    if (number == m_Number)
        return;
    m_Number = number;
    emit voiceMailNumberChanged();
}

} // namespace Utils
} // namespace Zelq
