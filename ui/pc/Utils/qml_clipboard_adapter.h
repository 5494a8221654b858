#pragma once

#include <QObject>

namespace Utils {

// The system clipboard for QML views.
class QmlClipboardAdapter : public QObject
{
    Q_OBJECT
public:
    explicit QmlClipboardAdapter(QObject* parent = nullptr);
};

} // namespace Utils
