// Pages of the form controls and the code editors.

#include "GalleryRegistry.h"
#include "common/binding/ObservableValue.h"
#include "widgets/controls/FileChooserTextField.h"
#include "widgets/controls/InfoButton.h"
#include "widgets/controls/InfoCheckBoxField.h"
#include "widgets/controls/InfoComboBox.h"
#include "widgets/controls/InfoCustomTextField.h"
#include "widgets/controls/InfoIntegerSpinner.h"
#include "widgets/controls/InfoLabel.h"
#include "widgets/controls/InfoTextArea.h"
#include "widgets/controls/InfoTextField.h"
#include "widgets/controls/SearchTextBar.h"
#include "widgets/controls/ViewablePasswordField.h"
#include "widgets/controls/codearea/CodeAreaColors.h"
#include "widgets/controls/codearea/CodeAreaUtil.h"
#include "widgets/controls/helpers/VeCardHelper.h"

#include <QtCore/QTimer>
#include <QtWidgets/QApplication>
#include <QtWidgets/QFormLayout>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QVBoxLayout>
#include <climits>

namespace {

using namespace orvanta::widgets::controls;

// Builds two sample pages from the project's controls, one with form fields and overview cards,
// the other with a JSON and an XML editor. Each factory fills its widgets with fixed values, puts
// them into layouts and returns a page without a parent, which the caller then owns. The cards
// read from static observable values that outlive the factory call. The editor page also runs an
// event loop before it returns, so it needs a running application and takes over half a second.
QWidget* makeFormControls()
{
    auto* page = new QWidget;
    auto* layout = new QVBoxLayout(page);

    auto* form = new QGroupBox(QStringLiteral("Topic settings"));
    auto* grid = new QFormLayout(form);
    auto* name = new InfoTextField;
    name->setPromptText(QStringLiteral("Topic name"));
    name->withContentForInfoPopOver(QStringLiteral("The name of the new topic"));
    grid->addRow(QStringLiteral("Name"), name);
    auto* partitions = new InfoIntegerSpinner(1, 10000, 3);
    partitions->withContentForInfoPopOver(QStringLiteral("Number of partitions"));
    grid->addRow(QStringLiteral("Partitions"), partitions);
    auto* retention = new InfoLongSpinner(-1, LLONG_MAX, 0, 3600000, true);
    retention->setPromptText(QStringLiteral("Blank for default"));
    // No value at all, which differs from 0: the field is left blank, the case the prompt text
    // describes.
    retention->getSpinner()->setValue(std::nullopt);
    grid->addRow(QStringLiteral("Retention (ms)"), retention);
    auto* timeout = new InfoCustomTextField;
    timeout->setText(QStringLiteral("30000"));
    // The unit is a label inside the field and not part of its text, which stays the bare number
    // 30000.
    timeout->setRight(new QLabel(QStringLiteral("ms")));
    grid->addRow(QStringLiteral("Timeout"), timeout);
    auto* compatibility = new InfoComboBox;
    compatibility->getComboBox()->addItems(
        { QStringLiteral("BACKWARD"), QStringLiteral("FORWARD"), QStringLiteral("FULL") });
    compatibility->setContentForWarningPopOver(new QLabel(QStringLiteral("Changes the subject's compatibility")));
    grid->addRow(QStringLiteral("Compatibility"), compatibility);
    auto* compact = new InfoCheckBoxField(QStringLiteral("Compact log"));
    compact->withContentForInfoPopOver(QStringLiteral("Keep the last value of each key"));
    // An empty label keeps the check box in the field column; adding the widget alone would make
    // it span both columns. The test button below is placed the same way.
    grid->addRow(QString(), compact);
    auto* description = new InfoTextArea;
    description->setPromptText(QStringLiteral("Description"));
    // Caps the text area at 60 pixels so that it does not take the height the rest of the page
    // needs.
    description->setMaximumHeight(60);
    grid->addRow(QStringLiteral("Notes"), description);
    layout->addWidget(form);

    auto* security = new QGroupBox(QStringLiteral("Security"));
    auto* securityForm = new QFormLayout(security);
    auto* store = new FileChooserTextField;
    store->setFilePath(QStringLiteral("/no/such/truststore.jks"));
    // Called after the path is set, because the check concerns that path. No file is expected
    // there, so this row shows the field with a missing file.
    store->validateFileExistsWithMessage(true, true);
    securityForm->addRow(QStringLiteral("Trust store"), store);
    auto* password = new ViewablePasswordField;
    password->setText(QStringLiteral("changeit"));
    securityForm->addRow(QStringLiteral("Password"), password);
    auto* test = new InfoButton(QStringLiteral("Test connection"));
    test->withContentForInfoPopOver(QStringLiteral("Connects once with these settings"));
    securityForm->addRow(QString(), test);
    layout->addWidget(security);

    // Cards of an overview, values kept alive by the page.
    auto* cards = new QWidget;
    auto* cardRow = new QHBoxLayout(cards);
    // No margins and no spacing, so neighbouring cards touch and read as one strip.
    cardRow->setContentsMargins(0, 0, 0, 0);
    cardRow->setSpacing(0);
    // Static because the cards go on using these values after this function has returned; locals
    // would be gone by then. The one hints value is shared by the three cards, so a change to it
    // concerns them together.
    static orvanta::common::binding::ObservableValue<bool> hints(true);
    static orvanta::common::binding::ObservableValue<QString> brokers(QStringLiteral("3"));
    static orvanta::common::binding::ObservableValue<QString> version(QStringLiteral("3.9.1 (controller 1, KRaft)"));
    static orvanta::common::binding::ObservableValue<QString> topics(QStringLiteral("128"));
    // A null position marks a card that is neither the first nor the last of the row.
    const struct
    {
        const char* title;
        orvanta::common::binding::ObservableValue<QString>* value;
        const char* position;
    } rows[] = { { "Brokers", &brokers, "leftmost-card" }, { "Version", &version, nullptr },
        { "Topics", &topics, "rightmost-card" } };
    for (const auto& row : rows) {
        auto* card = new helpers::Card;
        // Three cards take between 390 and 480 pixels, which fits the page width of 560.
        card->setMinimumWidth(130);
        card->setMaximumWidth(160);
        // The first row gives the title Brokers, the help text "Help for Brokers" and the position
        // leftmost-card. The null of the Version row must become nullopt here, as it is not a
        // string to convert.
        helpers::VeCardHelper::_setup(card, QString::fromLatin1(row.title), QStringLiteral("title-4"),
            QStringLiteral("Help for %1").arg(QString::fromLatin1(row.title)), helpers::ObservedValue(hints),
            helpers::ObservedValue(*row.value),
            row.position ? std::optional<QString>(QString::fromLatin1(row.position)) : std::nullopt);
        cardRow->addWidget(card);
    }
    // Takes up the width the cards leave, so they stay together on the left.
    cardRow->addStretch();
    layout->addWidget(cards);
    // Takes up spare height in the same way and keeps the groups at the top.
    layout->addStretch();
    page->resize(560, 640);
    return page;
}

// Lays out a grid with JSON in column 0 and XML in column 1; the rows hold a caption, the search
// bar and the editor.
QWidget* makeCodeEditors()
{
    auto* page = new QWidget;
    auto* layout = new QGridLayout(page);
    auto* jsonBar = new SearchTextBar;
    auto* jsonPane = new QWidget;
    codearea::JSONCodeArea* json = codearea::CodeAreaUtil::addJsonCodeAreaInPane(jsonPane,
        QStringLiteral("{\"order\":1042,\"customer\":\"Ada Lovelace\",\"total\":99.5,\"paid\":true,"
                       "\"items\":[{\"sku\":\"A-1\",\"qty\":2},{\"sku\":\"B-7\",\"qty\":1}],\"note\":null}"),
        true);
    // The bar gets its editor before its search text, so the search started by the text has
    // something to search.
    jsonBar->setCodeArea(json);
    // The sample holds this key twice, once in each item, so there is more than one match to show.
    jsonBar->getSearchField()->setText(QStringLiteral("sku"));
    auto* xmlBar = new SearchTextBar;
    auto* xmlPane = new QWidget;
    codearea::XMLCodeArea* xml = codearea::CodeAreaUtil::addXmlCodeAreaInPane(xmlPane,
        QStringLiteral(
            "<?xml version=\"1.0\"?><order id=\"1042\" status=\"paid\"><!-- a gift --><customer>Ada "
            "Lovelace</customer><items><item sku=\"A-1\" qty=\"2\"/><item sku=\"B-7\" qty=\"1\"/></items></order>"),
        false);
    // This bar gets no search text, so the XML side shows the editor without a search.
    xmlBar->setCodeArea(xml);
    layout->addWidget(new QLabel(QStringLiteral("JSON value (editable)")), 0, 0);
    layout->addWidget(jsonBar, 1, 0);
    layout->addWidget(jsonPane, 2, 0);
    layout->addWidget(new QLabel(QStringLiteral("XML value (read-only)")), 0, 1);
    layout->addWidget(xmlBar, 1, 1);
    layout->addWidget(xmlPane, 2, 1);
    page->resize(900, 460);
    // The highlighting comes from the editors' workers shortly after, the search 400 ms after its text.
    QEventLoop wait;
    // This leaves 200 ms after the search delay for the matches to be drawn. Shortening it to 400
    // ms or less could return the page before they appear.
    QTimer::singleShot(600, &wait, &QEventLoop::quit);
    // A plain sleep would not do: timers and results posted to this thread are delivered only
    // while an event loop runs.
    wait.exec();
    return page;
}

} // namespace

// Only the factory is stored here, so the wait in the editor page happens when that page is
// created, not at program start.
ORVANTA_GALLERY_PAGE("form-controls", "Form controls", makeFormControls);
ORVANTA_GALLERY_PAGE("code-editors", "Code editors", makeCodeEditors);
