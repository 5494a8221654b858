#pragma once

#include <QByteArray>
#include <QObject>
#include <QString>

namespace Zelq {
namespace MediaEngine {

// One audio input or output device of the machine; the audio handler owns it.
class AudioDevice : public QObject
{
    Q_OBJECT
public:
    AudioDevice(const QString& displayName, const QByteArray& uuid, QObject* parent = nullptr)
        : QObject(parent), m_DisplayName(displayName), m_Uuid(uuid)
    {
    }

    QString getDisplayName() const { return m_DisplayName; }
    QByteArray getUuid() const { return m_Uuid; }

private:
    QString m_DisplayName;
    QByteArray m_Uuid;
};

} // namespace MediaEngine
} // namespace Zelq
