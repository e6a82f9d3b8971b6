// The cluster navigator with three clusters (one connected), the cluster
// properties dialog on its Security tab, and a cluster overview.

#include "GalleryRegistry.h"
#include "gui/connection/properties/ClusterPropertiesView.h"
#include "gui/keyboard/KeyBindingRepository.h"
#include "gui/navigator/ClusterGroupTreeView.h"
#include "gui/panels/overview/OverviewView.h"
#include "gui/panels/overview/OverviewViewModel.h"
#include "logic/injector/CoreServices.h"
#include "logic/state/OrvantaStateManager.h"
#include "model/dto/InternalClusterState.h"
#include "model/dto/Statistics.h"
#include "preferences/OrvantaPreferences.h"

#include <QtWidgets/QComboBox>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPlainTextEdit>
#include <QtWidgets/QTabWidget>

using namespace orvanta;

namespace gallery_cluster {

// Keeps the page's store and services alive as long as the page.
class Services : public QObject
{
public:
    // Runs after both members exist, since core is replaced by assignment. The parent owns this
    // object, so callers need not delete it.
    explicit Services(QObject* parent)
        : QObject(parent)
    {
        // The builder gets the address of store, not a copy, so this object must stay where it is
        // while core is in use.
        core = logic::injector::CoreServices::builder()
                   .stateManager(&store)
                   .preferencesService(&preferences::OrvantaPreferences::getInstance())
                   .build();
    }
    // Declared before core so that it is built first and destroyed last; core refers to it.
    logic::state::OrvantaStateManager store;
    logic::injector::CoreServices core;
};

// Fills in only the name and the bootstrap servers; other settings keep their defaults until the
// caller changes them.
model::cluster::ClusterContext cluster(const QString& name, const QString& bootstrap)
{
    model::cluster::ClusterContext context;
    context.getClusterProperties().setName(name);
    context.getClusterProperties().setBootstrapServers(bootstrap);
    return context;
}

// Shows two navigators side by side, one over an empty store and one over a store with three
// clusters.
QWidget* navigatorPage()
{
    auto* page = new QWidget();
    auto* services = new Services(page);
    auto* layout = new QHBoxLayout(page);
    auto* empty = new gui::navigator::ClusterGroupTreeView(gui::navigator::NavigatorServices::from(services->core),
        std::make_shared<gui::keyboard::KeyBindingRepository>(false), page);
    // Two trees of 260 take 520 of the page's 560 pixels, which leaves 40 for margins and spacing.
    empty->setFixedWidth(260);
    layout->addWidget(empty);

    // A second store is needed: with a shared one the clusters would belong to the left tree's
    // store as well, and it would no longer show the empty state.
    auto* filledServices = new Services(page);
    const auto prod = cluster(QStringLiteral("Production"), QStringLiteral("kafka-1:9092"));
    filledServices->store.getAllClusterConfigs().setAll(
        { prod, cluster(QStringLiteral("Staging"), QStringLiteral("stage:9092")),
            cluster(QStringLiteral("Local"), QStringLiteral("localhost:9092")) });
    auto* filled
        = new gui::navigator::ClusterGroupTreeView(gui::navigator::NavigatorServices::from(filledServices->core),
            std::make_shared<gui::keyboard::KeyBindingRepository>(false), page);
    filled->setFixedWidth(260);
    layout->addWidget(filled);
    // The connection flag and the active cluster are set after the tree is built, so it meets them
    // as changes and not as its initial state.
    prod.getSuccessfulConnect()->set(true);
    filledServices->store.setActiveCluster(prod);
    page->resize(560, 520);
    return page;
}

// Places three properties views in a row over the same services: one without a cluster, one for a
// SASL_SSL cluster and one for a cluster with a schema registry.
QWidget* propertiesPage()
{
    auto* page = new QWidget();
    auto* services = new Services(page);
    auto* layout = new QHBoxLayout(page);
    auto* fresh = new gui::connection::properties::ClusterPropertiesView(
        gui::connection::ConnectionServices::from(services->core), std::nullopt, page);
    // Window flags would make the view a window of its own even though it has a parent. Qt::Widget
    // turns it into an ordinary child that the layout can place; the other two views need the
    // same.
    fresh->setWindowFlags(Qt::Widget);
    layout->addWidget(fresh);

    auto secured = cluster(QStringLiteral("Secured"), QStringLiteral("broker:9094"));
    // A reference into secured, so the setters below change the cluster itself. They come before
    // the view is created, which is then given the finished settings.
    auto& security = secured.getClusterProperties().security();
    security.setSecurityType(model::kafka::enums::BrokerSecurityType::SASL_SSL);
    security.setSaslType(QStringLiteral("SCRAM-SHA-512"));
    security.setTruststoreLocation(QStringLiteral("/etc/kafka/ca.pem"));
    security.setTruststoreKeyType(model::kafka::enums::SupportedKeyType::PEM);
    auto* edit = new gui::connection::properties::ClusterPropertiesView(
        gui::connection::ConnectionServices::from(services->core), secured, page);
    edit->setWindowFlags(Qt::Widget);
    // The lookup goes by object name and type and its result is used unchecked, so the view must
    // keep a QTabWidget named tabPane. Tab indexes count from 0, so this opens the second tab.
    edit->findChild<QTabWidget*>(QStringLiteral("tabPane"))->setCurrentIndex(1);
    layout->addWidget(edit);

    auto registry = cluster(QStringLiteral("Registry"), QStringLiteral("broker:9092"));
    // Also a reference: these settings end up in the registry cluster passed to the view below.
    auto& schemaRegistry = registry.getClusterProperties().confluentSchemaRegistrySecurity();
    schemaRegistry.setUseSchemaRegistry(true);
    schemaRegistry.setSchemaRegistryUrl(QStringLiteral("https://registry:8081"));
    schemaRegistry.setBasicAuthUserPass(QStringLiteral("user:secret"));
    schemaRegistry.setTwoWaySslEnabled(true);
    schemaRegistry.setTruststoreLocation(QStringLiteral("/nonexistent/ca.p12"));
    auto* registryView = new gui::connection::properties::ClusterPropertiesView(
        gui::connection::ConnectionServices::from(services->core), registry, page);
    registryView->setWindowFlags(Qt::Widget);
    // Index 2 is the third tab; a change in tab order would show a different one here.
    registryView->findChild<QTabWidget*>(QStringLiteral("tabPane"))->setCurrentIndex(2);
    layout->addWidget(registryView);
    page->resize(1920, 720);
    return page;
}

// Builds the overview for one cluster and gives its view model a ready state with empty
// statistics, instead of waiting for one to be gathered.
QWidget* overviewPage()
{
    auto* page = new QWidget();
    auto* services = new Services(page);
    auto prod = cluster(QStringLiteral("Production"), QStringLiteral("kafka-1:9092"));
    prod.getClusterProperties().security().setJaasConfig(QStringLiteral("module required password=\"x\";"));
    auto* view
        = new gui::panels::overview::OverviewView(prod, gui::panels::overview::Services::from(services->core), page);
    view->getViewModel()->apply(pt::model::InternalClusterState(prod, pt::model::Statistics::empty()));
    auto* layout = new QHBoxLayout(page);
    layout->addWidget(view);
    page->resize(1000, 700);
    return page;
}

} // namespace gallery_cluster

// The macro defines a static object that adds the factory to the page list during static
// initialization. The factory itself is only stored then, as widgets need a QApplication. The
// object's name contains the line number, so two registrations must not share a line.
ORVANTA_GALLERY_PAGE("cluster-navigator", "Cluster navigator", gallery_cluster::navigatorPage);
ORVANTA_GALLERY_PAGE("cluster-properties", "Cluster properties", gallery_cluster::propertiesPage);
ORVANTA_GALLERY_PAGE("cluster-overview", "Cluster overview", gallery_cluster::overviewPage);
