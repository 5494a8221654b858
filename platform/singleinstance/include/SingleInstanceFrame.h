#pragma once

#include <QByteArray>
#include <QString>

// The wire form of one single-instance message: a QDataStream QString (4-byte big-endian
// UTF-16 byte length, 0xffffffff for a null text, then the UTF-16 data).
namespace SingleInstanceFrame {

constexpr int HeaderBytes = 4;
// Largest encoded message (UTF-16 bytes) accepted.
constexpr quint32 MaxMessageBytes = 1024 * 1024;

enum class Result { Incomplete, Malformed, Complete };

// Looks at the bytes received so far. With Complete, *frameBytes tells how many bytes
// form the frame and *text holds the message.
Result decode(const QByteArray& received, QString* text, int* frameBytes);
QByteArray encode(const QString& text);

} // namespace SingleInstanceFrame
