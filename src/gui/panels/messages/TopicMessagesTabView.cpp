/*
 * Shows the messages of one topic and the details of the one picked. The search form is bound to
 * the view model's properties, and Search goes through getMessages to the model, whose
 * messagesChanged signal refills the table. Picking a row sends its event to the model for
 * parsing; shownMessageChanged then leads to applyMessage, which keeps the event in m_topicMessage
 * and fills the detail tabs. renderKey, renderValue and the popup windows work from that kept
 * event and do nothing while it is empty. The constructor's order matters: widgets are built
 * first, then bound and connected, and the serdes requested last.
 */
#include "gui/panels/messages/TopicMessagesTabView.h"

#include "common/localization/Localization.h"
#include "common/service/VeDialogService.h"
#include "gui/panels/messages/InternalPartitionCheckComboBox.h"
#include "gui/panels/messages/MessagesPanel.h"
#include "gui/panels/messages/TopicMessageDisplayUtil.h"
#include "gui/panels/messages/TopicMessageTable.h"
#include "gui/panels/messages/TopicMessageWindowView.h"
#include "gui/util/SerdeBox.h"
#include "gui/util/ViewMaker.h"
#include "ui_TopicMessagesTab.h"
#include "widgets/binding/PropertyBinder.h"
#include "widgets/controls/PickOnlyDateEdit.h"
#include "widgets/controls/SearchTextBar.h"
#include "widgets/controls/codearea/CodeAreaUtil.h"
#include "widgets/controls/helpers/ControlHelper.h"
#include "widgets/controls/helpers/ObservedValue.h"
#include "widgets/controls/table/KeyValueTableView.h"
#include "widgets/desktop/SystemClipBoardManager.h"
#include "widgets/validation/ValidationSupport.h"
#include "widgets/validation/Validator.h"

#include <QtCore/QPointer>
#include <QtCore/QRegularExpression>
#include <QtCore/QTimer>
#include <QtGui/QRegularExpressionValidator>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QDateEdit>
#include <QtWidgets/QDialog>
#include <QtWidgets/QDialogButtonBox>
#include <QtWidgets/QFrame>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QSplitter>
#include <QtWidgets/QStyle>
#include <QtWidgets/QTabWidget>
#include <QtWidgets/QTimeEdit>
#include <QtWidgets/QToolButton>
#include <QtWidgets/QVBoxLayout>
#include <limits>

namespace orvanta::gui::panels::messages {

using common::localization::Localization;
using pt::model::PollingModeDTO;
using widgets::controls::SearchTextBar;
using widgets::controls::codearea::CodeAreaUtil;
using widgets::controls::helpers::ObservedValue;

namespace {

QFrame* verticalSeparator()
{
    auto* line = new QFrame;
    line->setFrameShape(QFrame::VLine);
    line->setFrameShadow(QFrame::Sunken);
    return line;
}

// Empties a layout so that it can be filled again. Deleting an item does not delete its widget, so
// the widget is handled apart. It suits flat layouts: for a nested layout the layout object would
// go but the widgets in it would stay.
void clearLayout(QLayout* layout)
{
    while (QLayoutItem* item = layout->takeAt(0)) {
        if (QWidget* widget = item->widget()) {
            // deleteLater acts once control is back in the event loop, so the widget is hidden at
            // once; otherwise it could be painted over its replacement until then.
            widget->hide();
            widget->deleteLater();
        }
        delete item;
    }
}

QLabel* boldLabel(const QString& text)
{
    auto* label = new QLabel(text);
    QFont font = label->font();
    font.setBold(true);
    label->setFont(font);
    label->setProperty("styleClass", QStringLiteral("bold"));
    return label;
}

// A value of the record or of the registry, shown as the text it is.
QLabel* plainLabel(const QString& text)
{
    auto* label = new QLabel;
    // QLabel's default format guesses from the content, so a value such as <b>x</b> would be
    // rendered as markup. Plain text has to be set to show it literally.
    label->setTextFormat(Qt::PlainText);
    label->setText(text);
    return label;
}

// The order has to match the numeric values of DetectedStringType, because the two display-as
// combos cast their index to that enum and back.
const char* const kTypeNames[] = { "JSON", "XML", "STRING", "BINARY" };

// Gives the clipboard of the services, or the system one when they have none. The fallback is
// static so that the returned reference stays valid after the call.
common::desktop::ClipBoardManager& clipboardOf(const Services& services)
{
    static widgets::desktop::SystemClipBoardManager system;
    return services.getClipBoardManager() ? *services.getClipBoardManager() : system;
}

} // namespace

// The view model is a QObject child of the view and is deleted with it, so m_viewModel is a plain
// pointer. cluster and topic are moved into it; code that needs the topic later asks the model.
TopicMessagesTabView::TopicMessagesTabView(
    model::cluster::ClusterContext cluster, pt::model::InternalTopic topic, const Services& services, QWidget* parent)
    : QWidget(parent)
    , m_services(services)
    , m_ui(std::make_unique<Ui::TopicMessagesTab>())
{
    m_ui->setupUi(this);
    setObjectName(QStringLiteral("topicMessagesTab"));
    m_viewModel = new TopicMessagesTabViewModel(services, std::move(cluster), std::move(topic),
        async::TaskRunner(services, async::Mask::MainWindow, this), this);
    build();
    bindSearchForm();
    connectResults();
    // Comes last because the lists arrive through keySerdesChanged and valueSerdesChanged, which
    // bindSearchForm has connected by now.
    m_viewModel->refreshSerdes();
}

// Defined here because the header only forward-declares Ui::TopicMessagesTab, and unique_ptr needs
// the complete type to delete it.
TopicMessagesTabView::~TopicMessagesTabView() = default;

QString TopicMessagesTabView::getPollingModeLbl(PollingModeDTO mode)
{
    switch (mode) {
    case PollingModeDTO::LATEST:
        return Localization::lang("Newest");
    case PollingModeDTO::EARLIEST:
        return Localization::lang("Oldest");
    case PollingModeDTO::FROM_OFFSET:
        return Localization::lang("Offset start");
    case PollingModeDTO::TO_OFFSET:
        return Localization::lang("Offset end");
    case PollingModeDTO::FROM_TIMESTAMP:
        return Localization::lang("Occurring after");
    case PollingModeDTO::TO_TIMESTAMP:
        return Localization::lang("Occurring before");
    // Tailing has no label and gives an empty string; build does not offer it in the dropdown.
    case PollingModeDTO::TAILING:
        break;
    }
    return QString();
}

void TopicMessagesTabView::build()
{
    // The mode travels as the entry's item data, since the label is translated and cannot identify
    // it.
    for (PollingModeDTO mode : { PollingModeDTO::LATEST, PollingModeDTO::EARLIEST, PollingModeDTO::FROM_OFFSET,
             PollingModeDTO::TO_OFFSET, PollingModeDTO::FROM_TIMESTAMP, PollingModeDTO::TO_TIMESTAMP })
        m_ui->searchTypeDropdown->addItem(getPollingModeLbl(mode), int(mode));
    m_ui->datePicker->setDate(QDate::currentDate());
    widgets::controls::PickOnlyDateEdit::apply(m_ui->datePicker);
    // The clock is read once so that hour and minute belong together: with two reads around 9:59
    // and 10:00 the field could start at 9:00. Seconds are dropped, so 14:37:52 becomes 14:37:00.
    const QTime now = QTime::currentTime();
    m_ui->timePicker->setTime(QTime(now.hour(), now.minute()));
    // An optional minus and digits, within the 64-bit range.
    m_ui->offsetTextField->setValidator(widgets::controls::helpers::ControlHelper::getNumberTextFormatter(
        std::numeric_limits<qint64>::min(), std::numeric_limits<qint64>::max(), m_ui->offsetTextField));

    // The result table with "Next" floating over its lower right corner.
    auto* overlay = static_cast<QGridLayout*>(m_ui->messagesAnchorPane->layout());
    m_table = new TopicMessageTable(new TopicMessageTableDataModel, m_ui->messagesAnchorPane);
    // Table and button holder share grid cell 0,0 and so overlap. The holder is created after the
    // table, which puts it above its sibling; creating them the other way round would hide the
    // button behind the rows. The form has to give messagesAnchorPane a grid layout for the cast
    // above to hold.
    overlay->addWidget(m_table, 0, 0);
    m_nextHolder = new QWidget(m_ui->messagesAnchorPane);
    auto* nextLayout = new QHBoxLayout(m_nextHolder);
    nextLayout->setContentsMargins(0, 0, 10, 10);
    m_nextButton = new QPushButton(Localization::lang("Next"), m_nextHolder);
    nextLayout->addWidget(m_nextButton);
    m_nextButton->setObjectName(QStringLiteral("nextButton"));
    m_nextButton->setProperty("styleClass", QStringLiteral("overlayed"));
    m_nextButton->setDefault(true);
    // Stays hidden until the model reports a further page through hasNextChanged.
    m_nextHolder->hide();
    overlay->addWidget(m_nextHolder, 0, 0, Qt::AlignRight | Qt::AlignBottom);

    // The detail tabs of the selected message.
    for (QComboBox* displayAs : { m_ui->keyDisplayAsTypeCombo, m_ui->messageDisplayAsTypeCombo }) {
        for (const char* name : kTypeNames)
            displayAs->addItem(QString::fromLatin1(name));
        // No message is kept yet, and the combos are not connected until connectResults, so this
        // selection renders nothing.
        displayAs->setCurrentIndex(int(DetectedStringType::STRING));
    }
    for (QHBoxLayout* box :
        { m_ui->keyPartitionOffset, m_ui->keySchemaIdVersion, m_ui->valuePartitionOffset, m_ui->valueSchemaIdVersion })
        box->setSpacing(5);
    m_ui->split->setStretchFactor(0, 3);
    m_ui->split->setStretchFactor(1, 2);
    // setSizes treats the numbers as relative weights when they do not add up to the real size, so
    // 600 and 400 give the first part about three fifths, the same ratio as the stretch factors:
    // roughly 480 and 320 of 800 pixels.
    m_ui->split->setSizes({ 600, 400 });
}

void TopicMessagesTabView::bindSearchForm()
{
    using widgets::binding::PropertyBinder;
    using widgets::controls::helpers::ControlHelper;
    TopicMessagesTabViewModel* vm = m_viewModel;
    // The form's starting values go to the model, which shows them from then on.
    vm->setOffsetText(m_ui->offsetTextField->text());
    // Date and time are two setters on the model, which forms a usable moment once both parts are
    // valid. Both are set before the binding below starts.
    vm->setLocalDate(m_ui->datePicker->date());
    vm->setLocalTime(m_ui->timePicker->time());
    // The property names are strings, so the compiler does not notice when a property of the model
    // is renamed; the names here have to be changed with it.
    PropertyBinder::bind(m_ui->searchTypeDropdown, vm, "pollingMode");
    PropertyBinder::bind(m_ui->offsetTextField, vm, "offsetText");
    PropertyBinder::bind(m_ui->datePicker, vm, "localDate");
    PropertyBinder::bind(m_ui->timePicker, vm, "localTime");
    PropertyBinder::bind(m_ui->containsStringFilterTextField, vm, "containsStringFilter");
    PropertyBinder::bind(m_ui->keyDeserializerDropdown, vm, "keySerde");
    PropertyBinder::bind(m_ui->valueDeserializerDropdown, vm, "valueSerde");
    // The mode decides which of the start's fields show, and their labels.
    for (QWidget* offsetField :
        { static_cast<QWidget*>(m_ui->offsetTextLbl), static_cast<QWidget*>(m_ui->offsetTextField) })
        ControlHelper::bindManagedVisible(offsetField, ObservedValue(vm, "offsetShown"));
    for (QWidget* dateField : { static_cast<QWidget*>(m_ui->dateTimeLbl), m_ui->dateTimeHbox })
        ControlHelper::bindManagedVisible(dateField, ObservedValue(vm, "dateShown"));
    ObservedValue(vm, "offsetLabel").watch(m_ui->offsetTextLbl, [this](const QVariant& text) {
        m_ui->offsetTextLbl->setText(text.toString());
    });
    ObservedValue(vm, "dateLabel").watch(m_ui->dateTimeLbl, [this](const QVariant& text) {
        m_ui->dateTimeLbl->setText(text.toString());
    });
    ObservedValue(vm, "searchValid").watch(this, [this](const QVariant& valid) {
        m_ui->searchBtn->setEnabled(valid.toBool());
    });
    // The title button shows and hides the form. The handler of messagesChanged unchecks it to
    // fold the form away after a search with results.
    connect(m_ui->searchTitledPane, &QToolButton::toggled, m_ui->searchForm, &QWidget::setVisible);
    // The offset field carries the offset's own status as a marker at its bottom left.
    m_validation = new widgets::validation::ValidationSupport(this);
    // The check is tied to validationChanged, so the model has to emit that signal whenever the
    // result of offsetValid may change. An empty optional means there is nothing to report.
    auto* offsetValidator = widgets::validation::Validator::watching(vm, &TopicMessagesTabViewModel::validationChanged,
        [vm]() -> std::optional<widgets::validation::ValidationMessage> {
            if (vm->offsetValid())
                return std::nullopt;
            return widgets::validation::ValidationMessage { TopicMessagesTabViewModel::offsetRequiredText(),
                widgets::validation::ValidationMessage::Severity::ERROR };
        });
    // A zero timer runs once control returns to the event loop, so the validator is registered
    // after the constructor has finished. With this as context the call is dropped if the view is
    // destroyed before that.
    QTimer::singleShot(
        0, this, [this, offsetValidator] { m_validation->registerValidator(m_ui->offsetTextField, offsetValidator); });
    connect(vm, &TopicMessagesTabViewModel::keySerdesChanged, this,
        [this, vm] { fillSerdes(m_ui->keyDeserializerDropdown, vm->keySerdes()); });
    connect(vm, &TopicMessagesTabViewModel::valueSerdesChanged, this,
        [this, vm] { fillSerdes(m_ui->valueDeserializerDropdown, vm->valueSerdes()); });
    m_ui->partitionDropdown->setItems(vm->partitions());
}

// Wires the path from a search to the details: Search or Next, then the page in the table, then
// the picked row, then the parsed record in the tabs. It uses m_table and the Next button, so
// build has to run before it.
void TopicMessagesTabView::connectResults()
{
    TopicMessagesTabViewModel* vm = m_viewModel;
    connect(m_ui->searchBtn, &QPushButton::clicked, this, &TopicMessagesTabView::getMessages);
    // The rows can scroll clear of the button while it shows.
    connect(vm, &TopicMessagesTabViewModel::hasNextChanged, m_nextHolder, [this](bool hasNext) {
        m_nextHolder->setVisible(hasNext);
        // The reserve equals the height of the button's holder including its margins, and goes
        // back to 0 with the button, so the last row can be scrolled above it without leaving a
        // gap when there is no further page.
        m_table->setBottomReserve(hasNext ? m_nextHolder->sizeHint().height() : 0);
    });
    connect(m_nextButton, &QPushButton::clicked, vm, &TopicMessagesTabViewModel::getNextMessages);
    connect(vm, &TopicMessagesTabViewModel::messagesChanged, this, [this, vm] {
        // A new page: the table shows it from its first row.
        clearMessage();
        m_table->dataModel()->setEvents(vm->messages());
        m_table->scrollToTop();
        // A page without messages leaves the form open, so the search can be changed straight
        // away.
        if (!vm->messages().isEmpty())
            m_ui->searchTitledPane->setChecked(false);
    });
    connect(vm, &TopicMessagesTabViewModel::shownMessageChanged, this, &TopicMessagesTabView::applyMessage);
    // A change of the display type renders again from the kept event; the model is not asked to
    // parse anew.
    connect(m_ui->keyDisplayAsTypeCombo, &QComboBox::currentIndexChanged, this, &TopicMessagesTabView::renderKey);
    connect(m_ui->messageDisplayAsTypeCombo, &QComboBox::currentIndexChanged, this, &TopicMessagesTabView::renderValue);
    connect(m_table, &TopicMessageTable::selectedRowChanged, this, &TopicMessagesTabView::showMessage);
    connect(m_ui->viewKeyButton, &QToolButton::clicked, this, &TopicMessagesTabView::viewSelectedMessageKey);
    connect(m_ui->viewValueButton, &QToolButton::clicked, this, &TopicMessagesTabView::viewSelectedMessageValue);
}

// Serves both serde dropdowns. The box itself tells which selection to restore: a box other than
// the key dropdown is taken as the value one.
void TopicMessagesTabView::fillSerdes(QComboBox* box, const QList<TopicMessagesTabViewModel::Serde>& serdes)
{
    const bool key = box == m_ui->keyDeserializerDropdown;
    util::fillSerdeBox(box, serdes, key ? m_viewModel->selectedKeySerde() : m_viewModel->selectedValueSerde());
}

void TopicMessagesTabView::getMessages()
{
    // The partition dropdown is not bound to the model like the other fields, so its checked items
    // are handed over here, before the query is built. The Next button goes straight to the model
    // and therefore keeps the partitions of the last handover.
    m_viewModel->setSelectedPartitions(m_ui->partitionDropdown->checkedItems());
    m_viewModel->getMessages();
}

// Makes a fresh editor on each call. With a pane the editor is put into it; with a null pane the
// caller gets a loose editor and has to place it itself, as showPopupWindow does. The search bar
// may be null too; otherwise it is pointed at the new editor, since it would go on searching the
// previous one.
QPlainTextEdit* TopicMessagesTabView::setAndReturnCodeArea(QWidget* pane, SearchTextBar* searchBar,
    DetectedStringType type, const std::optional<QString>& text, const std::optional<QByteArray>& bytes)
{
    // A missing text is shown as an empty editor. Blanks and line breaks around the text are cut
    // for display, whereas the binary case below works from the untrimmed data.
    const QString shown = text ? text->trimmed() : QString();
    widgets::controls::codearea::BaseCodeArea* area = nullptr;
    switch (type) {
    case DetectedStringType::XML:
        area = CodeAreaUtil::getXmlCodeArea(shown, false);
        break;
    case DetectedStringType::JSON:
        area = CodeAreaUtil::getJsonCodeArea(shown, false);
        break;
    case DetectedStringType::STRING:
        area = CodeAreaUtil::getBaseCodeArea(shown, false);
        break;
    // Without raw bytes the dump shows the text's UTF-8 form, so the single character é appears as
    // the two bytes C3 A9. With neither bytes nor text the dump gets an empty array.
    case DetectedStringType::BINARY:
        // The record's own bytes; the text's encoding when they are not known.
        area = CodeAreaUtil::getBaseCodeArea(
            TopicMessageDisplayUtil::hexDump(bytes ? *bytes : (text ? text->toUtf8() : QByteArray())), false);
        break;
    }
    if (pane)
        CodeAreaUtil::setInPane(pane, area);
    if (searchBar)
        searchBar->setCodeArea(area);
    return area;
}

// Rebuilds the labels instead of updating them, so it works alike for a filled box of the tab and
// for the new, still parentless layout of a popup.
void TopicMessagesTabView::setPartitionOffsetLabel(QHBoxLayout* box, const QString& partition, const QString& offset)
{
    clearLayout(box);
    box->setSpacing(5);
    box->addWidget(boldLabel(Localization::lang("Partition:")));
    box->addWidget(plainLabel(partition));
    box->addWidget(verticalSeparator());
    box->addWidget(boldLabel(Localization::lang("Offset:")));
    box->addWidget(plainLabel(offset));
}

void TopicMessagesTabView::setSchemaIdLabel(QHBoxLayout* box, const QString& schemaId, const QString& schemaType)
{
    clearLayout(box);
    box->setSpacing(5);
    box->addWidget(boldLabel(Localization::lang("Schema ID:")));
    box->addWidget(plainLabel(schemaId));
    box->addWidget(verticalSeparator());
    box->addWidget(boldLabel(Localization::lang("Schema Type:")));
    box->addWidget(plainLabel(schemaType));
}

// Expects a row of the table's data model. Rows outside it are ignored: with 5 rows, -1 and 5 both
// return here, and the details on show stay. A valid row is parsed by the model first, and its
// result arrives in applyMessage.
void TopicMessagesTabView::showMessage(int sourceRow)
{
    if (sourceRow < 0 || sourceRow >= m_table->dataModel()->rowCount())
        return;
    m_viewModel->showMessage(m_table->dataModel()->eventAt(sourceRow));
}

void TopicMessagesTabView::applyMessage()
{
    const TopicMessagesTabViewModel::Record& record = m_viewModel->shownMessage();
    // The model also signals when a new page drops the shown record. Nothing is left to do then,
    // because the messagesChanged handler has already called clearMessage.
    if (!record)
        return;
    const QString& summary = m_viewModel->shownSummary();
    m_ui->topicMessagesLowerTabPane->setEnabled(true);
    // Has to be set before the render calls below, which read it. It stays for later combo changes
    // and popups.
    m_topicMessage = record->getEvent();
    const pt::model::TopicMessageDTO& m = messageOf(*m_topicMessage);
    {
        // Changing the index would emit currentIndexChanged and run renderValue through its
        // connection, so the editor would be built twice. The blocker ends with its scope, so
        // later choices by the user get through again.
        const QSignalBlocker block(m_ui->messageDisplayAsTypeCombo);
        m_ui->messageDisplayAsTypeCombo->setCurrentIndex(int(record->getContentDetectedStringType()));
    }
    // Called directly because the signal cannot be relied on: when a JSON message follows another
    // JSON message, the index does not change, yet the new content has to be shown.
    renderValue();
    {
        const QSignalBlocker block(m_ui->keyDisplayAsTypeCombo);
        m_ui->keyDisplayAsTypeCombo->setCurrentIndex(int(record->getKeyDetectedStringType()));
    }
    renderKey();

    using HeaderOptions = widgets::controls::table::KeyValueTableOptions<pt::model::MessageHeader>;
    // A copy, which the retrieve function below captures by value. The table can therefore fetch
    // its rows without depending on the message, which may be replaced meanwhile.
    const pt::model::MessageHeaders headers = m.getHeaders();
    const HeaderOptions options
        = HeaderOptions::builder()
              .nameFunction([](const pt::model::MessageHeader& h) { return std::optional<QString>(h.key); })
              .valueFunction([](const pt::model::MessageHeader& h) {
                  // A header without a value and one with an empty value are different in Kafka,
                  // and both would look blank in the table, so they get separate placeholders.
                  const std::optional<QString> text = h.text();
                  if (!text)
                      return std::optional<QString>(QStringLiteral("<null>"));
                  return std::optional<QString>(text->isEmpty() ? QStringLiteral("<empty>") : *text);
              })
              .retrieveLogic([headers](common::binding::ObservableListProperty<pt::model::MessageHeader>& items) {
                  items.list().setAll(headers);
              })
              .columnKey(QStringLiteral("Key"))
              .columnValue(QStringLiteral("Value"))
              .searchFieldPromptText(Localization::lang("Filter headers"))
              .tablePlaceholderText(QStringLiteral("No headers"))
              .allowRefresh(false)
              .build();
    // The layout is made for the first message and reused afterwards, since a widget can have only
    // one. The table of the previous message has to be cleared out, or the tables would pile up.
    QLayout* headerLayout = m_ui->headerViewBorderPane->layout();
    if (!headerLayout) {
        headerLayout = new QVBoxLayout(m_ui->headerViewBorderPane);
        headerLayout->setContentsMargins(0, 0, 0, 0);
    }
    clearLayout(headerLayout);
    auto* headersTable
        = new widgets::controls::table::KeyValueTableView(clipboardOf(m_services), options, m_ui->headerViewBorderPane);
    headersTable->setObjectName(QStringLiteral("headersTable"));
    headerLayout->addWidget(headersTable);

    setAndReturnCodeArea(
        m_ui->rawViewBorderPane, m_ui->rawSearchTextBar, DetectedStringType::STRING, summary, std::nullopt);

    // Key and value can be read with different serdes and so have their own type and schema.
    // Partition and offset belong to the record and are the same on both tabs.
    const QString keyType = propertyOrNone(m.getKeyDeserializeProperties(), QStringLiteral("type"));
    const QString keySchema = propertyOrNone(m.getKeyDeserializeProperties(), QStringLiteral("schemaId"));
    const QString valueType = propertyOrNone(m.getValueDeserializeProperties(), QStringLiteral("type"));
    const QString valueSchema = propertyOrNone(m.getValueDeserializeProperties(), QStringLiteral("schemaId"));
    setSchemaIdLabel(m_ui->keySchemaIdVersion, keySchema, keyType);
    setPartitionOffsetLabel(m_ui->keyPartitionOffset, numberOrNull(m.getPartition()), numberOrNull(m.getOffset()));
    setSchemaIdLabel(m_ui->valueSchemaIdVersion, valueSchema, valueType);
    setPartitionOffsetLabel(m_ui->valuePartitionOffset, numberOrNull(m.getPartition()), numberOrNull(m.getOffset()));
}

// Runs when a new page arrives. It returns at once when no message is kept, as the tabs are then
// already empty.
void TopicMessagesTabView::clearMessage()
{
    if (!m_topicMessage)
        return;
    // With the event gone, renderKey, renderValue and showPopupWindow return early, so a change of
    // a display combo cannot fill the cleared panes again.
    m_topicMessage.reset();
    for (QWidget* pane :
        { m_ui->keyViewBorderPane, m_ui->messageViewBorderPane, m_ui->headerViewBorderPane, m_ui->rawViewBorderPane }) {
        if (QLayout* layout = pane->layout())
            clearLayout(layout);
    }
    for (QHBoxLayout* box :
        { m_ui->keyPartitionOffset, m_ui->keySchemaIdVersion, m_ui->valuePartitionOffset, m_ui->valueSchemaIdVersion })
        clearLayout(box);
    m_ui->topicMessagesLowerTabPane->setEnabled(false);
}

// Reached from applyMessage and from the key combo. The combo can be changed before a message has
// been picked, hence the check.
void TopicMessagesTabView::renderKey()
{
    if (!m_topicMessage)
        return;
    const pt::model::TopicMessageDTO& m = messageOf(*m_topicMessage);
    setAndReturnCodeArea(m_ui->keyViewBorderPane, m_ui->keySearchTextBar,
        DetectedStringType(m_ui->keyDisplayAsTypeCombo->currentIndex()), m.getKey(), m.getRawKey());
}

// The value's counterpart of renderKey, driven by its own combo, so key and value can be shown in
// different formats.
void TopicMessagesTabView::renderValue()
{
    if (!m_topicMessage)
        return;
    const pt::model::TopicMessageDTO& m = messageOf(*m_topicMessage);
    setAndReturnCodeArea(m_ui->messageViewBorderPane, m_ui->messageSearchTextBar,
        DetectedStringType(m_ui->messageDisplayAsTypeCombo->currentIndex()), m.getContent(), m.getRawValue());
}

void TopicMessagesTabView::viewSelectedMessageKey()
{
    showPopupWindow(true);
}

void TopicMessagesTabView::viewSelectedMessageValue()
{
    showPopupWindow(false);
}

// Builds the bar and editor for one part of the kept message and gives them to a new window. The
// window holds its own copy of the message, so it goes on showing it after the tab moves to
// another page or message.
void TopicMessagesTabView::showPopupWindow(bool key)
{
    if (!m_topicMessage)
        return;
    const pt::model::TopicMessageDTO& m = messageOf(*m_topicMessage);
    const QVariantMap& properties = key ? m.getKeyDeserializeProperties() : m.getValueDeserializeProperties();
    // Each part is shown as its own tab shows it.
    const auto type
        = DetectedStringType((key ? m_ui->keyDisplayAsTypeCombo : m_ui->messageDisplayAsTypeCombo)->currentIndex());

    // Has no parent yet; the window receives it along with the editor.
    auto* bar = new QWidget;
    bar->setProperty("styleClass", QStringLiteral("message-top-bar"));
    auto* row = new QHBoxLayout(bar);
    row->setContentsMargins(5, 5, 5, 5);
    row->setSpacing(5);
    auto* partitionOffset = new QHBoxLayout;
    setPartitionOffsetLabel(partitionOffset, numberOrNull(m.getPartition()), numberOrNull(m.getOffset()));
    auto* schema = new QHBoxLayout;
    setSchemaIdLabel(schema, propertyOrNone(properties, QStringLiteral("schemaId")),
        propertyOrNone(properties, QStringLiteral("type")));
    // The labels in the two inner layouts have no parent until this point. Adding the layouts to
    // the bar's row makes them children of the bar.
    row->addLayout(partitionOffset);
    row->addWidget(verticalSeparator());
    row->addLayout(schema);
    row->addStretch(1);
    auto* search = new SearchTextBar(bar);
    row->addWidget(search);
    QPlainTextEdit* editor = setAndReturnCodeArea(
        nullptr, search, type, key ? m.getKey() : m.getContent(), key ? m.getRawKey() : m.getRawValue());
    // The parent is the top-level window and not this tab, so closing the tab does not take the
    // popup with it.
    auto* popup = util::makeView<TopicMessageWindowView>(
        m_services.getObjectFactory(), m_viewModel->topic().getName(), m, bar, editor, window());
    // Without a dialog service the window is shown directly, which does not block the caller.
    if (auto* dialogs = m_services.getDialogService())
        dialogs->showCustomDialog(*popup);
    else
        popup->show();
}

} // namespace orvanta::gui::panels::messages
