#pragma once

#include <QObject>

namespace Zelq {
namespace MediaEngine {

// Audio devices and settings of the media engine.
class IMediaHandlerAudio : public QObject
{
    Q_OBJECT
public:
    explicit IMediaHandlerAudio(QObject* parent = nullptr) : QObject(parent) {}
};

} // namespace MediaEngine
} // namespace Zelq
