#pragma once

#include <QObject>
#include <QRect>
#include <QString>

namespace Zelq {
namespace Share {

class ShareBrix;

// The session's screen-share controller.
class ShareControllerBrix : public QObject
{
    Q_OBJECT
public:
    explicit ShareControllerBrix(QObject* parent = nullptr);

    // The screen the user's share shows, in desktop coordinates; null while none is shared.
    QRect getSharedScreen() const { return m_SharedScreen; }
    // The user's own screen share runs: a screen is shared or the own Brix share runs.
    bool isShareOngoing() const { return m_ShareOngoing || !m_SharedScreen.isNull(); }

signals:
    void sharedScreenChanged();
    void shareOngoingChanged();

private:
    void setSharedScreen(const QRect& screen);

    QRect m_SharedScreen;

public:
    // The live share with that id, or null.
    ShareBrix* getShare(const QString& shareId) const;

private:
    void setShareOngoing(bool ongoing);

    bool m_ShareOngoing = false;
    // Chat texts: whether the text carries a screen-share invitation ("<share>...</share>").
public:
    static bool containsShareTags(const QString& text);
};

} // namespace Share
} // namespace Zelq
