#pragma once

#include <QObject>
#include <QString>

namespace Zelq {
namespace Sessions {

// One participant of a meeting of the meeting-only edition.
class OndrelParticipant : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QString name READ getName WRITE setName NOTIFY nameChanged)
    Q_PROPERTY(bool isOwner READ isOwner CONSTANT)
public:
    // Type 2 is a guest, who names themselves before joining.
    enum Type { Member = 1, Guest = 2 };
    Q_ENUM(Type)

    explicit OndrelParticipant(int type, bool owner = false, QObject* parent = nullptr);

    int getType() const;
    QString getName() const;
    bool isOwner() const;

public slots:
    void setName(const QString& name);

signals:
    void nameChanged(const QString& name);

private:
    int m_Type;
    bool m_Owner;
    QString m_Name;
};

} // namespace Sessions
} // namespace Zelq
