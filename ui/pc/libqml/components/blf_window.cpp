#include "libqml/components/blf_window.h"

#include "Providers/factory.h"
#include "Utils/menu_handler.h"

#include <Kwo/Core/Logging/Logger.h>
#include <Zelq/Sessions/SessionManagerBase.h>
#include <Zelq/Setting/Settings.h>

#include <QGuiApplication>
#include <QScreen>
#include <QSortFilterProxyModel>

namespace QML {

namespace {
const char kView[] = "qrc:/windows/BlfWindow/BlfWindow.qml";
} // namespace

BlfWindow::BlfWindow(QAbstractItemModel* contactsModel, Zelq::Sessions::SessionManagerBase* session,
                     Utils::MenuHandler* menuHandler, Providers::Factory* factory,
                     Utils::CommunicationsWindowManager* commsWindowManager, bool teamAlwaysOnTop,
                     bool transferAllowed, QWindow* parent)
    : Window(teamAlwaysOnTop, false, true, parent)
    , m_Session(session)
    , m_MenuHandler(menuHandler)
    , m_Factory(factory)
    , m_CommsWindowManager(commsWindowManager)
    , m_Sorted(new QSortFilterProxyModel(this))
    , m_TransferAllowed(transferAllowed)
    , m_SortField(Zelq::Models::Helper::getPrimarySortField(session))
{
    m_Sorted->setSourceModel(contactsModel);
    m_Sorted->setSortCaseSensitivity(Qt::CaseInsensitive);
    m_Sorted->sort(0);
    setTitle(tr("Team Telephony"));
    if (!loadQML(QString::fromLatin1(kView), true))
        KWO_LOG(4) << "Loading the team telephony view failed";
}

BlfWindow::~BlfWindow() = default;

QAbstractItemModel* BlfWindow::getContactsModel() const
{
    return m_Sorted;
}

QObject* BlfWindow::getMenuHandler() const
{
    return m_MenuHandler.data();
}

void BlfWindow::positionNextTo(const QRect& frame)
{
    QScreen* target = QGuiApplication::screenAt(frame.center());
    if (!target)
        target = screen();
    const QRect area = target ? target->availableGeometry() : QRect();
    const int width = frameGeometry().width();
    int x = frame.right() + 1;
    if (area.isValid() && x + width - 1 > area.right())
        x = frame.left() - width;
    setFramePosition(QPoint(x, frame.top()));
}

void BlfWindow::updateSettings()
{
    const bool show = Zelq::Setting::Settings(0, m_Session ? m_Session->userLocalData() : nullptr)
                          .value(Zelq::Setting::SettingKey(Zelq::Setting::ShowTeamWindow), true)
                          .toBool();
    if (show == isVisible())
        return;
    if (show)
        showNormal();
    else
        hide();
}

void BlfWindow::changePrimarySortField(Zelq::Models::Helper::PrimarySortField field)
{
    m_SortField = field;
    m_Sorted->invalidate();
}

} // namespace QML
