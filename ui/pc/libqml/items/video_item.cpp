#include "libqml/items/video_item.h"

#include "Utils/connect_check.h"

#include <Zelq/MediaEngine/IVideoRenderer.h>

#include <QQuickWindow>
#include <QSGSimpleTextureNode>
#include <QSGTexture>

namespace QML {

using Zelq::MediaEngine::IVideoRenderer;

VideoItem::VideoItem(QQuickItem* parent) : QQuickItem(parent)
{
    createRenderer();
    setFlag(ItemHasContents, true);
}

VideoItem::~VideoItem()
{
    delete m_Renderer;
}

void VideoItem::setUsePluvoRenderer(bool usePluvoRenderer)
{
    if (m_UsePluvoRenderer == usePluvoRenderer)
        return;
    m_UsePluvoRenderer = usePluvoRenderer;
    createRenderer();
}

float VideoItem::videoAspectRatio() const { return m_Renderer ? m_Renderer->aspectRatio() : 0.0f; }

QObject* VideoItem::renderer() const { return m_Renderer; }

void VideoItem::createRenderer()
{
    // At once, not later: the frame thread of the old one must stop before a new one starts.
    delete m_Renderer;
    m_Renderer = IVideoRenderer::CreateVideoRenderer(m_UsePluvoRenderer, this);
    CHECKED_CONNECT(m_Renderer, &IVideoRenderer::videoAspectRatioChanged, this,
                    &VideoItem::videoAspectRatioChanged);
    // Frames are announced from the engine's thread; the repaint is scheduled on ours.
    CHECKED_CONNECT(m_Renderer, &IVideoRenderer::updatePainting, this, &QQuickItem::update,
                    Qt::QueuedConnection);
    // The picture on screen was the old renderer's.
    update();
    emit rendererChanged(m_Renderer);
}

// Runs where the scene graph synchronises (the render thread with a threaded loop, while
// the GUI thread waits); the renderer's frame query is safe there.
QSGNode* VideoItem::updatePaintNode(QSGNode* oldNode, UpdatePaintNodeData*)
{
    QImage frame = m_Renderer ? m_Renderer->currentFrame() : QImage();
    if (frame.isNull() || !window()) {
        delete oldNode;
        return nullptr;
    }
    auto* node = static_cast<QSGSimpleTextureNode*>(oldNode);
    if (!node)
        node = new QSGSimpleTextureNode;
    node->setRect(0, 0, width(), height());
    QSGTexture* texture = window()->createTextureFromImage(frame);
    frame = QImage();
    node->setTexture(texture);
    node->setOwnsTexture(true);
    node->markDirty(QSGNode::DirtyGeometry);
    return node;
}

} // namespace QML
