#pragma once

#include <QObject>
#include <QRect>

namespace Zelq {
namespace Share {

// The session's screen-share controller.
class ShareControllerBrix : public QObject
{
    Q_OBJECT
public:
    explicit ShareControllerBrix(QObject* parent = nullptr);

    // The screen the user's share shows, in desktop coordinates; null while none is shared.
    QRect getSharedScreen() const { return m_SharedScreen; }

signals:
    void sharedScreenChanged();

private:
    void setSharedScreen(const QRect& screen);

    QRect m_SharedScreen;
    // Chat texts: whether the text carries a screen-share invitation ("<share>...</share>").
public:
    static bool containsShareTags(const QString& text);
};

} // namespace Share
} // namespace Zelq
