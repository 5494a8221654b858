#pragma once

#include <QObject>
#include <QPointer>
#include <QString>

namespace Zelq {
namespace Services {

class ShortcutDialController : public QObject
{
    Q_OBJECT
public:
    explicit ShortcutDialController(QObject* parent = nullptr);

    // Binds the controller to a signed-in session (user settings 63 and 64).
    void init(QObject* session) { m_Session = session; }
    QObject* session() const { return m_Session; }
    // The hot key was pressed on highlighted text: callToAddress is emitted with it; returns
    // what the receivers answered in accepted (false without one).
    bool dial(const QString& text, bool confirmationRequired);
    // The hot key as last read from user settings 63 (on) and 64 (portable key text).
    bool isHotKeyEnabled() const { return m_HotKeyEnabled; }
    QString hotKeySequence() const { return m_HotKeySequence; }

public slots:
    // Re-reads user settings 63 and 64 of the bound session; recorded as
    // "shortcutDial.keySequenceChanged" with what it read.
    void shortcutKeySequenceChanged();

signals:
    // Receivers set accepted; only direct connections can do so.
    void callToAddress(const QString& address, bool& accepted, bool confirmationRequired);

private:
    QPointer<QObject> m_Session;
    bool m_HotKeyEnabled = false;
    QString m_HotKeySequence;
};

} // namespace Services
} // namespace Zelq
