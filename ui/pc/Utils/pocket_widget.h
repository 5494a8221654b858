#pragma once

#include <QPointer>
#include <QWidget>

namespace Utils {

class LanguageChangeHelper;

// Hidden, never shown: it exists only to receive Qt's language-change event for the helper.
class PocketWidget : public QWidget
{
    Q_OBJECT
public:
    explicit PocketWidget(LanguageChangeHelper* helper);

protected:
    void changeEvent(QEvent* event) override;

private:
    QPointer<LanguageChangeHelper> m_Helper;
};

} // namespace Utils
