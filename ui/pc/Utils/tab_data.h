#pragma once

#include <QObject>

namespace Utils {

// What a tab of a conversation shows and how.
class TabData : public QObject
{
    Q_OBJECT
    Q_PROPERTY(int uiShowMode READ getUiShowMode NOTIFY uiShowModeChanged)
public:
    explicit TabData(QObject* parent = nullptr);

    int getUiShowMode() const;
    // 1: in a window of its own.
    void setUiShowMode(int mode);

signals:
    void uiShowModeChanged();

private:
    int m_UiShowMode = 0;
};

} // namespace Utils
