/*
 * Hosts the style-tuning view and keeps the current instance in a static pointer, which the
 * constructor sets and the destructor clears. Loading is left to activate, so the page can be
 * loaded again in the same window. The font selector is toggled by a keyboard shortcut and forced
 * open when the style's font family changes; both routes report through
 * fontSelectorVisibleChanged.
 */
#include "libqml/components/style_view.h"

#include "Utils/Menu/keyboard_shortcuts.h"
#include "Utils/connect_check.h"
#include "Utils/functor.h"
#include "libqml/utils/style.h"

#include <Kwo/Core/Logging/Logger.h>

#include <QKeyEvent>

namespace QML {

StyleView* StyleView::s_Instance = nullptr;

StyleView::StyleView(QWindow* parent)
    : Window(false, false, true, parent)
{
    setTitle(QStringLiteral("Style view"));
    s_Instance = this;
    if (Style* style = Style::instance())
        CHECKED_CONNECT(style, &Style::fontFamilyChanged, this, &StyleView::onFontFamilyChanged);
    else
        KWO_LOG(4) << "QObject::connect(style, &Style::fontFamilyChanged, this, &StyleView::onFontFamilyChanged) failed";
    addShortcut(Utils::KeyboardShortcuts::getShortcut(Utils::KeyboardShortcuts::sStyleViewToggleFontSelector),
                new Utils::Functor([this] { toggleFontSelectorVisibility(); }, this));
}

StyleView::~StyleView()
{
    // If a newer view has taken over the pointer, destroying the older one must not clear it.
    if (s_Instance == this)
        s_Instance = nullptr;
}

StyleView* StyleView::instance()
{
    return s_Instance;
}

bool StyleView::activate()
{
    return loadQML(QStringLiteral("qrc:/windows/StyleView.qml"), true);
}

bool StyleView::isFontSelectorVisible() const
{
    return m_FontSelectorVisible;
}

QSize StyleView::computeMinimumSize() const
{
    return QSize(375, 400);
}

void StyleView::toggleFontSelectorVisibility()
{
    m_FontSelectorVisible = !m_FontSelectorVisible;
    emit fontSelectorVisibleChanged(m_FontSelectorVisible);
}

// A new family is being tried out: keep its row in view.
void StyleView::onFontFamilyChanged()
{
    // Already visible means no state change, so no signal is sent.
    if (m_FontSelectorVisible)
        return;
    m_FontSelectorVisible = true;
    emit fontSelectorVisibleChanged(true);
}

void StyleView::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Escape) {
        close();
        event->accept();
    }
    Window::keyPressEvent(event);
}

} // namespace QML
