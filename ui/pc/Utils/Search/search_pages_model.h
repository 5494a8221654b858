#pragma once

#include <Zelq/Utils/SharedPointer.h>

#include <QAbstractListModel>
#include <QList>

namespace Zelq {
namespace Configuration {
class Config;
}
namespace Contacts {
class Contacts;
}
namespace Controllers {
namespace Search {
class SearchController;
}
}
namespace Models {
class ContactSelectionModel;
class Timeline;
}
namespace Sessions {
class SessionManagerBase;
}
}

namespace Utils {
namespace Search {

class SearchPage;

// The pages of a search's results, one row each (the main window's tabs). Which pages,
// groups and sources there are is decided once, here, from the search context.
class SearchPagesModel : public QAbstractListModel
{
    Q_OBJECT
public:
    enum Page { Messages = 0, Spaces = 1, Contacts = 2, Calls = 3, Files = 4, NoPage = 5 };
    Q_ENUM(Page)
    // QML names them "page" and "imageBase"; kept clear of Qt's display and decoration roles,
    // which views expect to hold text and images.
    enum Roles { PageRole = Qt::UserRole + 1, ImageBaseRole };

    SearchPagesModel(int context, Zelq::Sessions::SessionManagerBase* session,
                     Zelq::Controllers::Search::SearchController* searchController,
                     Zelq::Models::Timeline* timeline, Zelq::Models::ContactSelectionModel* contactSelectionModel,
                     QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QHash<int, QByteArray> roleNames() const override;

    SearchPage* getPage(int index) const;
    SearchPage* getPage(Page page) const;
    QList<SearchPage*> getPages() const { return m_Pages; }
    int indexOfPage(Page page, int defaultIndex = -1) const;
    // The page of that type, made when missing; outside context 0 every type is the one
    // untabbed page. Null for NoPage.
    SearchPage* getCreatePage(Page page, int context, const Zelq::Configuration::Config* config,
                              Zelq::Utils::SharedPointer<Zelq::Contacts::Contacts> contacts);

private:
    void addContactGroups(int context, Zelq::Sessions::SessionManagerBase* session,
                          const Zelq::Configuration::Config* config,
                          Zelq::Utils::SharedPointer<Zelq::Contacts::Contacts> contacts,
                          Zelq::Models::ContactSelectionModel* contactSelectionModel);
    void addCallGroups(int context, const Zelq::Configuration::Config* config,
                       Zelq::Utils::SharedPointer<Zelq::Contacts::Contacts> contacts,
                       Zelq::Models::Timeline* timeline);
    void addSources(int context, Zelq::Sessions::SessionManagerBase* session,
                    Zelq::Controllers::Search::SearchController* searchController,
                    const Zelq::Configuration::Config* config,
                    Zelq::Utils::SharedPointer<Zelq::Contacts::Contacts> contacts);
    void chainCloudSources(int context);

    QList<SearchPage*> m_Pages;
};

} // namespace Search
} // namespace Utils
