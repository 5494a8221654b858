#pragma once

#include <QObject>
#include <QString>

namespace Zelq {
namespace Utils {

// The account's voicemail number and whether voicemail is on; a child of the session.
class VoiceMailNumberHelper : public QObject
{
    Q_OBJECT
public:
    VoiceMailNumberHelper(const QString& number, bool enabled, QObject* parent = nullptr);

    QString getVoiceMailNumber() const { return m_Number; }
    bool isVoiceMailEnabled() const { return m_Enabled; }

    // The server reported the state; emits voiceMailEnabledChanged whenever it reports,
    // also an unchanged value (the receivers drop repeats themselves).
    void setVoiceMailEnabled(bool enabled);
    // The server delivered the number (it may come after sign-in); voiceMailNumberChanged.
    void setVoiceMailNumber(const QString& number);

signals:
    void voiceMailNumberChanged();
    void voiceMailEnabledChanged(bool enabled);

private:
    QString m_Number;
    bool m_Enabled;
};

} // namespace Utils
} // namespace Zelq
