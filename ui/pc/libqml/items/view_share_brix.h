#pragma once

#include <QColor>
#include <QImage>
#include <QPointer>
#include <QQuickPaintedItem>

namespace Zelq {
namespace Share {
class ShareBase;
}
} // namespace Zelq

namespace QML {

// Paints the latest frame of a received screen share where the share says, and tells the
// share how large the view is. Gestures go to the share directly from QML.
class ViewShareBrix : public QQuickPaintedItem
{
    Q_OBJECT
    Q_PROPERTY(double aspectRatio READ aspectRatio NOTIFY aspectRatioChanged)
    Q_PROPERTY(QObject* share READ share WRITE setShare)
    Q_PROPERTY(QColor backgroundColor READ backgroundColor WRITE setBackgroundColor)
public:
    explicit ViewShareBrix(QQuickItem* parent = nullptr);
    ~ViewShareBrix() override;

    double aspectRatio() const { return m_AspectRatio; }
    QObject* share() const;
    QColor backgroundColor() const { return m_BackgroundColor; }

    void paint(QPainter* painter) override;

public slots:
    void setShare(QObject* object);
    void shareImageReady(const QImage& frame);
    void resizeViewShare(int w, int h);
    void setBackgroundColor(const QColor& color);

signals:
    void shareStarted();
    void aspectRatioChanged();
    void endSession();
    void stopShare();

private:
    QImage m_Image;
    double m_AspectRatio = 1.0;
    bool m_ShareStarted = false;
    QColor m_BackgroundColor = Qt::green;
    QPointer<Zelq::Share::ShareBase> m_Share;
};

} // namespace QML
