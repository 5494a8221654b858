#pragma once

#include <QObject>
#include <QPointer>

namespace Dialogs {
class MessageWindow;
}

namespace Utils {

// Tells the user that a voicemail operation failed; one notice at a time.
class TimelineUiHelper : public QObject
{
    Q_OBJECT
public:
    explicit TimelineUiHelper(QObject* parent = nullptr);
    ~TimelineUiHelper() override;

public slots:
    void deleteVoicemailsFailed(bool alwaysOnTop);
    void settingVoicemailsReadStatusFailed(bool alwaysOnTop);

private:
    void showNotice(const QString& text, bool alwaysOnTop);

    QPointer<Dialogs::MessageWindow> m_Notice;
};

} // namespace Utils
