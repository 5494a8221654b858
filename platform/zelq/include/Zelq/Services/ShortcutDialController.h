#pragma once

#include <QObject>
#include <QPointer>
#include <QString>

namespace Zelq {
namespace Services {

class GlobalHotKey;

// Calls what the user has highlighted in any program when the user's hot key is pressed.
class ShortcutDialController : public QObject
{
    Q_OBJECT
public:
    explicit ShortcutDialController(QObject* parent = nullptr);
    ~ShortcutDialController() override;

    // Binds the controller to a signed-in session (user settings 63 and 64); the hot key is
    // released when that session goes.
    void init(QObject* session);
    QObject* session() const { return m_Session; }
    // The hot key was pressed on highlighted text: callToAddress is emitted with it; returns
    // what the receivers answered in accepted (false without one).
    bool dial(const QString& text, bool confirmationRequired);
    // The hot key as last read from user settings 63 (on) and 64 (portable key text).
    bool isHotKeyEnabled() const { return m_HotKeyEnabled; }
    QString hotKeySequence() const { return m_HotKeySequence; }
    // The hot key is grabbed for the whole desktop (X11 only).
    bool isHotKeyRegistered() const;

public slots:
    // Re-reads user settings 63 and 64 of the bound session and grabs the hot key while it is
    // on; recorded as "shortcutDial.keySequenceChanged" with what it read and whether the key
    // is grabbed ("registered").
    void shortcutKeySequenceChanged();

signals:
    // Receivers set accepted; only direct connections can do so.
    void callToAddress(const QString& address, bool& accepted, bool confirmationRequired);

private:
    // The hot key was pressed: the primary selection (the text highlighted last) is dialled.
    void hotKeyPressed();

    GlobalHotKey* m_HotKey = nullptr;
    QPointer<QObject> m_Session;
    bool m_HotKeyEnabled = false;
    QString m_HotKeySequence;
};

} // namespace Services
} // namespace Zelq
