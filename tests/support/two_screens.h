#pragma once

#include <qpa/qplatformscreen.h>
#include <qpa/qwindowsysteminterface.h>

#include <QGuiApplication>
#include <QImage>
#include <QRect>
#include <QScreen>

namespace TestSupport {

// One screen of the layout below, with its own available area (a task bar at the bottom).
class FakeScreen : public QPlatformScreen
{
public:
    FakeScreen(const QString& name, const QRect& geometry, const QRect& available)
        : m_Name(name)
        , m_Geometry(geometry)
        , m_Available(available)
    {
    }
    QRect geometry() const override { return m_Geometry; }
    QRect availableGeometry() const override { return m_Available; }
    int depth() const override { return 32; }
    QImage::Format format() const override { return QImage::Format_ARGB32_Premultiplied; }
    QString name() const override { return m_Name; }

private:
    QString m_Name;
    QRect m_Geometry;
    QRect m_Available;
};

// Adds two screens side by side to the running (offscreen) platform while alive: the
// primary at the origin and a second one to its right that starts lower down. The
// platform's own screen stays behind them in the screen list.
class TwoScreens
{
public:
    static QRect primaryGeometry() { return QRect(0, 0, 1280, 1024); }
    static QRect primaryArea() { return QRect(0, 0, 1280, 984); }
    static QRect secondGeometry() { return QRect(1280, 200, 1024, 768); }
    static QRect secondArea() { return QRect(1280, 200, 1024, 728); }

    TwoScreens()
        : m_Second(new FakeScreen(QStringLiteral("second"), secondGeometry(), secondArea()))
        , m_Primary(new FakeScreen(QStringLiteral("primary"), primaryGeometry(), primaryArea()))
    {
        QWindowSystemInterface::handleScreenAdded(m_Second, false);
        QWindowSystemInterface::handleScreenAdded(m_Primary, true);
    }
    ~TwoScreens()
    {
        // Removing deletes the platform screens; windows on them go to what is left.
        QWindowSystemInterface::handleScreenRemoved(m_Primary);
        QWindowSystemInterface::handleScreenRemoved(m_Second);
    }
    TwoScreens(const TwoScreens&) = delete;
    TwoScreens& operator=(const TwoScreens&) = delete;

    QScreen* primary() const { return m_Primary->screen(); }
    QScreen* second() const { return m_Second->screen(); }

private:
    FakeScreen* m_Second;
    FakeScreen* m_Primary;
};

} // namespace TestSupport
