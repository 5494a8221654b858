#pragma once

#include <QObject>
#include <QPointer>

namespace Dialogs {
class MessageWindow;
}

namespace Utils {

// Tells the user that deleting voicemails, changing their read state or showing a fax
// failed; one box of each kind at a time.
class TimelineUiHelper : public QObject
{
    Q_OBJECT
public:
    explicit TimelineUiHelper(QObject* parent = nullptr);
    ~TimelineUiHelper() override;

    void showDeleteFailedBox(bool alwaysOnTop);
    void showReadStateFailedBox(bool alwaysOnTop);
    void showFaxNotOpenedBox(bool alwaysOnTop);

private:
    static void showBox(QPointer<Dialogs::MessageWindow>& box, const QString& title, const QString& text,
                        bool alwaysOnTop);

    QPointer<Dialogs::MessageWindow> m_DeleteFailedBox;
    QPointer<Dialogs::MessageWindow> m_ReadStateFailedBox;
    QPointer<Dialogs::MessageWindow> m_FaxNotOpenedBox;
};

} // namespace Utils
