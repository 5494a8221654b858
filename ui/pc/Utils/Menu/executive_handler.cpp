#include "Utils/Menu/executive_handler.h"

#include "Utils/Menu/menu_action_store.h"
#include "Utils/Menu/menu_bar_handler.h"
#include "Utils/Menu/menu_item.h"
#include "Utils/Menu/menu_model.h"
#include "Utils/aggregation_enabler.h"
#include "Utils/connect_check.h"
#include "Utils/functor.h"
#include "Utils/language_change_helper.h"

#include <Zelq/Contacts/IContact.h>
#include <Zelq/Utils/PropertyNotifier.h>

#include <QAbstractItemModel>
#include <QEvent>
#include <QWidget>

namespace Utils {

namespace {

const int kExecutiveContactRole = 333;
const int kMaxExecutiveNameLength = 60;

} // namespace

ExecutiveHandlerBase::ExecutiveHandlerBase(MenuActionStore* store, QAbstractItemModel* model,
                                           Menu::MenuModel* menu, QObject* parent)
    : QObject(parent), m_Store(store), m_Model(model), m_Menu(menu)
{
    GUARD_RETURN(model);
    GUARD_RETURN(menu);
    if (menu->rowCount() > 0)
        m_Anchor = menu->getItemAt(menu->rowCount() - 1);
    CHECKED_CONNECT(model, &QAbstractItemModel::rowsInserted, this, &ExecutiveHandlerBase::onModelReset);
    CHECKED_CONNECT(model, &QAbstractItemModel::rowsRemoved, this, &ExecutiveHandlerBase::onModelReset);
    CHECKED_CONNECT(model, &QAbstractItemModel::modelReset, this, &ExecutiveHandlerBase::onModelReset);
    CHECKED_CONNECT(model, &QAbstractItemModel::layoutChanged, this, &ExecutiveHandlerBase::onModelReset);
}

// The executives change seldom: every change makes the section again from the model.
void ExecutiveHandlerBase::onModelReset()
{
    GUARD_RETURN(m_Menu);
    for (const auto& pair : qAsConst(m_Pairs))
        if (pair.second)
            m_Menu->removeMenuItem(pair.second.data());
    m_Pairs.clear();
    GUARD_RETURN(m_Model);
    int row = m_Anchor ? m_Menu->indexOf(m_Anchor) + 1 : 0;
    for (int i = 0; i < m_Model->rowCount(); ++i) {
        auto* contact = qobject_cast<Zelq::Contacts::IContact*>(
            m_Model->index(i, 0).data(kExecutiveContactRole).value<QObject*>());
        if (!contact)
            continue;
        Menu::MenuItem* item = createMenuItem(contact);
        if (!item)
            continue;
        Functor::connectAndExec(
            [item, contact]() {
                item->setText(MenuBarHandler::elideText(contact->getDisplayName(), kMaxExecutiveNameLength, 0));
            },
            item, contact, &Zelq::Contacts::IContact::nameChanged);
        m_Menu->addMenuItem(item, row++);
        m_Pairs.append(qMakePair(QPointer<Zelq::Contacts::IContact>(contact), QPointer<Menu::MenuItem>(item)));
    }
    modelUpdated();
}

ExecutiveHandler::ExecutiveHandler(MenuActionStore* store, QAbstractItemModel* model,
                                   Zelq::Utils::PropertyNotifier* execContactNotifier, Menu::MenuModel* menu,
                                   QObject* parent)
    : ExecutiveHandlerBase(store, model, menu, parent), m_ExecContactNotifier(execContactNotifier)
{
    GUARD_RETURN(execContactNotifier);
    CHECKED_CONNECT(execContactNotifier,
                    static_cast<void (Zelq::Utils::PropertyNotifier::*)(QObject*)>(
                        &Zelq::Utils::PropertyNotifier::changed),
                    this, &ExecutiveHandler::onExecutiveContactChanged);
    GUARD_RETURN(menu);
    setExecutiveLabelText();
    if (!qobject_cast<QWidget*>(parent))
        LanguageChangeHelper::Subscribe(this);
    onModelReset();
}

ExecutiveHandler::~ExecutiveHandler() { KWO_LOG(2) << "Utils::ExecutiveHandler::~ExecutiveHandler " << this; }

void ExecutiveHandler::setExecutiveLabelText()
{
    Menu::MenuItem* label = m_Store ? m_Store->getMenuItem(MenuBar::TextId::ECallAs) : nullptr;
    GUARD_RETURN(label);
    label->setText(tr("Call As:"));
}

Menu::MenuItem* ExecutiveHandler::createMenuItem(Zelq::Contacts::IContact* contact)
{
    GUARD_RETURN_VALUE(contact, nullptr);
    Menu::MenuItem* item = m_Menu->createMenuItem(QString());
    item->setIsCheckable(true);
    item->setData(contact->getId());
    return item;
}

void ExecutiveHandler::modelUpdated()
{
    Menu::MenuItem* menu = m_Store ? m_Store->getMenuItem(MenuBar::MenuId::EExecutiveAssistant) : nullptr;
    AggregationEnabler* aggregator = menu ? menu->getAggregator() : nullptr;
    if (aggregator)
        aggregator->setVisibleBySender(!m_Pairs.isEmpty(), this);
    else
        KWO_LOG(4) << "aggregator failed. Returning from failed assertion";
    onExecutiveContactChanged(m_ExecContactNotifier ? m_ExecContactNotifier->getAsObject() : nullptr);
}

void ExecutiveHandler::onExecutiveContactChanged(QObject* contact)
{
    for (const auto& pair : qAsConst(m_Pairs))
        if (pair.second)
            pair.second->setIsChecked(contact && pair.first == contact);
}

bool ExecutiveHandler::event(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange)
        setExecutiveLabelText();
    return ExecutiveHandlerBase::event(event);
}

} // namespace Utils
