#pragma once

#include <QQuickItem>

namespace Zelq {
namespace MediaEngine {
class IVideoRenderer;
}
} // namespace Zelq

namespace QML {

// Shows the current frame of a media-engine video renderer, stretched over the item. The
// view around it keeps the proportions by reading videoAspectRatio.
class VideoItem : public QQuickItem
{
    Q_OBJECT
    Q_PROPERTY(bool usePluvoRenderer READ usePluvoRenderer WRITE setUsePluvoRenderer)
    Q_PROPERTY(float videoAspectRatio READ videoAspectRatio NOTIFY videoAspectRatioChanged)
    Q_PROPERTY(QObject* renderer READ renderer NOTIFY rendererChanged)
public:
    explicit VideoItem(QQuickItem* parent = nullptr);
    ~VideoItem() override;

    bool usePluvoRenderer() const { return m_UsePluvoRenderer; }
    // A different value replaces the renderer; whoever attached the old one must attach again.
    void setUsePluvoRenderer(bool usePluvoRenderer);
    float videoAspectRatio() const;
    QObject* renderer() const;

signals:
    void videoAspectRatioChanged(float aspectRatio);
    void rendererChanged(QObject* renderer);
    void updatePainting();

protected:
    QSGNode* updatePaintNode(QSGNode* oldNode, UpdatePaintNodeData* data) override;

private:
    void createRenderer();

    Zelq::MediaEngine::IVideoRenderer* m_Renderer = nullptr;
    bool m_UsePluvoRenderer = false;
};

} // namespace QML
