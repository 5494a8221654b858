#pragma once

#include "application.h"

#include <Zelq/Sessions/Ondrel.h>

#include <QMap>
#include <QPointer>

namespace Dialogs {
class MessageWindow;
}
namespace QML {
class OndrelLoginWindow;
class SettingsWindow;
class Window;
} // namespace QML
namespace Utils {
namespace Ondrel {
class CommsWindowHelper;
}
} // namespace Utils

// The meeting-only client: a join window, meeting links, and one window per meeting.
class OndrelApplication : public Application
{
    Q_OBJECT
public:
    OndrelApplication(int& argc, char** argv);
    ~OndrelApplication() override;

    bool initialize() override;
    bool isWindowAlwaysOnTop() const override;
    QString getLanguage() const override;
    void showSettings() override;

    // The language for a system locale name ("de_DE"): the name when the table holds it,
    // else its first two letters when the table holds those, else "en".
    static QString languageForLocale(const QString& localeName,
                                     const QMap<QString, QString>& languages);

    void joinNewMeeting(QUrl url);
    void setDialogTexts();

public slots:
    void onCloseSessionAndJoinNew();
    void onOndSessionErrorChanged(bool error);

    void cbSessionOpened(Zelq::Sessions::SessionManagerBase& session) override;
    void cbSessionClosed(Zelq::Sessions::SessionManagerBase& session) override;

protected:
    bool event(QEvent* e) override;
    Zelq::Services::ShortcutDialController* createShortcutDialController() override;
    bool createInitialWindow() override;
    void applicationActivated() override;
    void returnToLoginWindow() override;
    void initLoginWindow() override;
    void handleZiradiUrl(const QUrl& url) override;

    // The join window while it exists, else the meeting window, else null.
    QML::Window* getCurrentWindow() const;
    // The meeting's window helper, in the session scope; null while no meeting is open.
    Utils::Ondrel::CommsWindowHelper* getCommsWindowHelper() const;

    QPointer<QML::OndrelLoginWindow> m_OndLoginWindow;
    QPointer<QML::SettingsWindow> m_SettingsWindow;
    QPointer<Dialogs::MessageWindow> m_JoinNewMeetingDialog;
    bool m_JoiningNewMeeting = false;
    Zelq::Sessions::Ondrel::CloseCode m_CloseCode = Zelq::Sessions::Ondrel::None;
};
