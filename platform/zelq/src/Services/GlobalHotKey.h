#pragma once

#include <QKeySequence>
#include <QObject>

#include <memory>

namespace Zelq {
namespace Services {

// One key combination grabbed for the whole desktop: pressed while any program has the
// focus, it reaches this object only. Only an X11 desktop offers such a grab; elsewhere
// setKeys reports false and nothing is grabbed.
class GlobalHotKey : public QObject
{
    Q_OBJECT
public:
    explicit GlobalHotKey(QObject* parent = nullptr);
    ~GlobalHotKey() override;

    // Releases the combination held and grabs keys (an empty sequence only releases); false
    // when it cannot be grabbed (no X11 display, a key the keyboard lacks, or another
    // program holds it).
    bool setKeys(const QKeySequence& keys);
    bool isGrabbed() const;

signals:
    void activated();

private:
    struct X11;
    std::unique_ptr<X11> m_X11;
};

} // namespace Services
} // namespace Zelq
