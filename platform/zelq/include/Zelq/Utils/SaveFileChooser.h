#pragma once

#include <QObject>
#include <QPointer>
#include <QString>
#include <QUrl>

class QFileDialog;

namespace Zelq {
namespace Utils {

// Asks the user where to save one file, without blocking: the system's save dialog starts
// in the folder with the name filled in and asks before replacing a file; the host part
// answers instead while its save dialogs are scripted. One question at a time.
class SaveFileChooser : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QString title READ title WRITE setTitle NOTIFY titleChanged)
    Q_PROPERTY(bool asking READ isAsking NOTIFY askingChanged)
public:
    explicit SaveFileChooser(QObject* parent = nullptr);
    ~SaveFileChooser() override;

    QString title() const { return m_Title; }
    void setTitle(const QString& title);
    bool isAsking() const { return m_Asking; }

    // The name is offered without any folder it may carry, so a name from elsewhere cannot
    // start the dialog outside the folder; without a local folder it starts in the user's
    // downloads folder. Nothing happens while a question is open.
    Q_INVOKABLE void open(const QUrl& folder, const QString& fileName);
    // Closes an open question as cancelled.
    Q_INVOKABLE void close();

signals:
    void titleChanged();
    void askingChanged();
    void chosen(const QUrl& file);
    void cancelled();

private:
    void answer(const QString& path);

    QString m_Title;
    bool m_Asking = false;
    quint64 m_Question = 0;
    QPointer<QFileDialog> m_Dialog;
};

} // namespace Utils
} // namespace Zelq
