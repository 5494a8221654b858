/*
 * Creates the tooltip window on first request and keeps it in a static QPointer, which turns null
 * on deletion, so a request after Destroy makes a new window.
 */
#include "libqml/items/tool_tip_view.h"

#include <Kwo/Core/Logging/Logger.h>

namespace QML {

QPointer<ToolTipView> ToolTipView::m_Instance;

ToolTipView* ToolTipView::Instance()
{
    if (!m_Instance)
        m_Instance = new ToolTipView();
    return m_Instance;
}

void ToolTipView::Destroy()
{
    delete m_Instance.data();
}

ToolTipView::ToolTipView() : Window(false, false, true, nullptr)
{
    // Instance() assigns the pointer after this constructor returns, so it is still null here
    // during a normal creation.
    if (m_Instance)
        KWO_LOG(4) << "!m_Instance" << " failed";
    KWO_LOG(2) << "ToolTipView created: " << static_cast<const void*>(this);
    setResizeMode(QQuickView::SizeViewToRootObject);
    // Refusing focus keeps keyboard input with the window the user is working in.
    setFlags(flags() | Qt::ToolTip | Qt::WindowDoesNotAcceptFocus);
    loadQML(QStringLiteral("qrc:/windows/ToolTip/ToolTipContent.qml"), true);
}

ToolTipView::~ToolTipView()
{
    KWO_LOG(2) << "ToolTipView destroyed: " << static_cast<const void*>(this);
}

QString ToolTipView::getText() const
{
    return m_Text;
}

void ToolTipView::setText(const QString& text)
{
    if (text == m_Text)
        return;
    m_Text = text;
    emit textChanged();
}

bool ToolTipView::handleClose()
{
    return false;
}

} // namespace QML
