#pragma once

#include <QMetaEnum>
#include <QString>

// A Q_ENUM value for logs as "Scope::Enum(Key)"; a value without a key shows its number.
template <typename E>
QString enumToString(E value)
{
    const QMetaEnum meta = QMetaEnum::fromType<E>();
    const char* key = meta.valueToKey(int(value));
    return QStringLiteral("%1::%2(%3)")
        .arg(QLatin1String(meta.scope()), QLatin1String(meta.name()),
             key ? QString::fromLatin1(key) : QString::number(int(value)));
}
