#pragma once

#include <QDateTime>
#include <QObject>
#include <QString>

namespace Utils {

// The selected part of one chat row's text, with what labels it when several rows are copied.
class TextSelection : public QObject
{
    Q_OBJECT
    Q_PROPERTY(int selectionStart READ getSelectionStart NOTIFY selectionChanged)
    Q_PROPERTY(int selectionEnd READ getSelectionEnd NOTIFY selectionChanged)
    Q_PROPERTY(QString selection READ getText NOTIFY selectionChanged)
public:
    explicit TextSelection(QObject* parent = nullptr);

    int getSelectionStart() const { return m_Start; }
    int getSelectionEnd() const { return m_End; }
    QString getText() const { return m_Text; }
    QString getSender() const { return m_Sender; }
    QDateTime getTimestamp() const { return m_Timestamp; }

    void set(const QString& text, int start, int end, const QString& sender, const QDateTime& timestamp);
    // Back to nothing selected; the row's view drops its highlight on selectionCleared.
    void reset();

signals:
    void selectionCleared();
    // Lets the row's bindings follow the values above.
    void selectionChanged();

private:
    int m_Start = -1;
    int m_End = -1;
    QString m_Text;
    QString m_Sender;
    QDateTime m_Timestamp;
};

} // namespace Utils
