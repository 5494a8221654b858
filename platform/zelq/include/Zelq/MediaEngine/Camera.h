#pragma once

#include <QByteArray>
#include <QMap>
#include <QObject>
#include <QSize>
#include <QString>

namespace Zelq {
namespace MediaEngine {

// One camera of the machine (IMediaHandlerVideo::Camera); the video handler owns it and
// deletes it when it is unplugged.
class Camera : public QObject
{
    Q_OBJECT
public:
    Camera(const QString& name, QObject* parent = nullptr);

    // The identifier the settings store; the simulation uses the name's UTF-8 bytes.
    QByteArray name() const { return m_Name.toUtf8(); }
    QString dispname() const { return m_Name; }
    bool isDummyCamera() const { return false; }
    // Picture sizes by profile level: 12 320x180, 20 640x360, 30 960x540, 31 1280x720.
    QMap<int, QSize> getProfileLevels() const { return m_Levels; }
    // Simulation: the camera offers other levels.
    void setProfileLevels(const QMap<int, QSize>& levels) { m_Levels = levels; }
    // -1 while none is selected.
    int selectedProfileLevel() const { return m_SelectedLevel; }
    void setSelectedProfileLevel(int level) { m_SelectedLevel = level; }

private:
    QString m_Name;
    QMap<int, QSize> m_Levels;
    int m_SelectedLevel = -1;
};

} // namespace MediaEngine
} // namespace Zelq
