/*
 * Converts between a string and its wire frame: a big-endian 32-bit byte count, then the UTF-16
 * text as QDataStream writes it. decode can be called again on a growing buffer; it asks for more,
 * rejects the data, or reports how many bytes the finished frame took.
 */
#include "SingleInstanceFrame.h"

#include <QDataStream>
#include <QtEndian>

namespace SingleInstanceFrame {

namespace {
const quint32 NullStringLength = 0xffffffffu;
}

Result decode(const QByteArray& received, QString* text, int* frameBytes)
{
    if (received.size() < HeaderBytes)
        return Result::Incomplete;
    const quint32 length = qFromBigEndian<quint32>(received.constData());
    // A null string is the marker alone, so its frame ends with the header.
    const quint32 payload = length == NullStringLength ? 0 : length;
    // The peer is another local process: refuse sizes we would not send and odd UTF-16 lengths.
    if (length != NullStringLength && (length > MaxMessageBytes || length % 2 != 0))
        return Result::Malformed;
    if (quint64(received.size()) < quint64(HeaderBytes) + payload)
        return Result::Incomplete;

    // Bytes after the frame stay out of the stream: length 4 reads the header and 4 more.
    QDataStream in(received.left(HeaderBytes + int(payload)));
    in.setVersion(QDataStream::Qt_5_15);
    QString decoded;
    in >> decoded;
    if (in.status() != QDataStream::Ok)
        return Result::Malformed;
    if (text)
        *text = decoded;
    if (frameBytes)
        *frameBytes = HeaderBytes + int(payload);
    return Result::Complete;
}

QByteArray encode(const QString& text)
{
    QByteArray frame;
    QDataStream out(&frame, QIODevice::WriteOnly);
    out.setVersion(QDataStream::Qt_5_15);
    out << text;
    return frame;
}

} // namespace SingleInstanceFrame
