#pragma once

#include <QObject>

namespace Zelq {
namespace MediaEngine {

// Video devices and settings of the media engine.
class IMediaHandlerVideo : public QObject
{
    Q_OBJECT
public:
    explicit IMediaHandlerVideo(QObject* parent = nullptr) : QObject(parent) {}

signals:
    void debugMessage(const QString& text);
};

} // namespace MediaEngine
} // namespace Zelq
