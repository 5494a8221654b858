#pragma once

#include "libqml/window/window.h"

#include <QAbstractItemModel>
#include <QPointer>

namespace QML {

// The "Availability Request" window over the contacts that ask to see the user's presence:
// shown while requests are pending, sized to their number. Closing dismisses them all.
class PresenceRequestDialog : public Window
{
    Q_OBJECT
    Q_PROPERTY(QAbstractItemModel* model READ getModel CONSTANT)
    Q_PROPERTY(int itemHeight READ getItemHeight WRITE setItemHeight NOTIFY itemHeightChanged)
    Q_PROPERTY(int heightExtraSpacing READ getHeightExtraSpacing WRITE setHeightExtraSpacing NOTIFY
                   heightExtraSpacingChanged)

public:
    PresenceRequestDialog(QAbstractItemModel* model, bool alwaysOnTop);
    ~PresenceRequestDialog() override;

    QAbstractItemModel* getModel() const;
    int getItemHeight() const { return m_ItemHeight; }
    void setItemHeight(int height);
    int getHeightExtraSpacing() const { return m_HeightExtraSpacing; }
    void setHeightExtraSpacing(int height);

    bool handleClose() override;
    QSize computeMinimumSize() const override;
    // Remembers the application's choice; the user's "always on top" setting wins over it.
    bool setAlwaysOnTop(bool onTop) override;

signals:
    void itemHeightChanged();
    void heightExtraSpacingChanged();

public slots:
    void showAndActivate() override;
    void add(QObject* c);
    void decline(QObject* c);
    void modelDataChanged();
    void onDataChanged();

protected:
    bool event(QEvent* event) override;

private:
    void applyHeight();
    void placeOnMainWindowScreen();

    QPointer<QAbstractItemModel> m_Model;
    int m_ItemHeight = 0;
    int m_HeightExtraSpacing = 0;
    bool m_Closing = false;
    bool m_ApplicationOnTop = false;
};

} // namespace QML
