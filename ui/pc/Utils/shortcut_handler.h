#pragma once

#include <QKeySequence>
#include <QMap>
#include <QObject>
#include <QSet>
#include <QStringList>

namespace Utils {

// Application-wide watcher of developer key chords. A chord's code is the modifiers plus
// the sum of all letter, digit and function keys held at once. Never consumes an event.
class ShortcutHandler : public QObject
{
    Q_OBJECT
public:
    explicit ShortcutHandler(QObject* parent);
    ~ShortcutHandler() override;

    // Slot names of the chords, in key-sequence order (the About window lists them).
    Q_INVOKABLE QStringList activeShortcuts() const;
    // Runs one of the chord slots (or toggleSingleClick) by name.
    Q_INVOKABLE void shortcutLinkClicked(const QString& name);

signals:
    void shortcutsChanged();

public slots:
    void toggleSingleClick();
    void showStyleView();
    void showQmlLoggerWindow();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QMap<QKeySequence, QString> m_ShortcutMap;
    QSet<int> m_HeldKeys;
};

} // namespace Utils
