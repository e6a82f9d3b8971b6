#include "gui/panels/messages/TopicMessagesTabView.h"

#include "common/localization/Localization.h"
#include "common/logging/Logger.h"
#include "common/service/VeDialogService.h"
#include "gui/panels/messages/InternalPartitionCheckComboBox.h"
#include "gui/panels/messages/TopicMessageDisplayUtil.h"
#include "gui/panels/messages/TopicMessageTable.h"
#include "gui/panels/messages/TopicMessageWindowView.h"
#include "gui/util/SerdeBox.h"
#include "gui/util/ShellIcons.h"
#include "logic/injector/CoreServices.h"
#include "model/support/ObservableBool.h"
#include "pt/util/ErrorText.h"
#include "widgets/controls/PickOnlyDateEdit.h"
#include "widgets/controls/SearchTextBar.h"
#include "widgets/controls/codearea/CodeAreaUtil.h"
#include "widgets/controls/helpers/ControlHelper.h"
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

namespace {

QFrame* verticalSeparator()
{
    auto* line = new QFrame;
    line->setFrameShape(QFrame::VLine);
    line->setFrameShadow(QFrame::Sunken);
    return line;
}

void clearLayout(QLayout* layout)
{
    while (QLayoutItem* item = layout->takeAt(0)) {
        if (QWidget* widget = item->widget()) {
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

const char* const kTypeNames[] = { "JSON", "XML", "STRING", "BINARY" };

common::desktop::ClipBoardManager& clipboardOf(const logic::injector::CoreServices& services)
{
    static widgets::desktop::SystemClipBoardManager system;
    return services.getClipBoardManager() ? *services.getClipBoardManager() : system;
}

} // namespace

TopicMessagesTabView::TopicMessagesTabView(model::cluster::ClusterContext cluster, pt::model::InternalTopic topic,
    const logic::injector::CoreServices& services, QWidget* parent)
    : QWidget(parent)
    , m_services(services)
    , m_tasks(services, async::Mask::MainWindow, this)
    , m_viewModel(new TopicMessagesTabViewModel(std::move(cluster), std::move(topic), m_tasks, this))
{
    setObjectName(QStringLiteral("topicMessagesTab"));
    // The display records of a disconnected cluster's messages are not kept.
    if (model::support::ObservableBool* connected = m_viewModel->cluster().successfulConnectProperty()) {
        connect(connected, &model::support::ObservableBool::changed, this, [](bool isConnected) {
            if (!isConnected)
                TopicMessageDisplayUtil::clearCache();
        });
    }
    build();
    m_viewModel->refreshSerdes();
}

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
    case PollingModeDTO::TAILING:
        break;
    }
    return QString();
}

QWidget* TopicMessagesTabView::makeTopBar(
    QHBoxLayout*& partitionOffset, QHBoxLayout*& schema, SearchTextBar*& bar, QComboBox*& displayAs, QToolButton*& view)
{
    auto* top = new QWidget;
    top->setProperty("styleClass", QStringLiteral("message-top-bar"));
    auto* row = new QHBoxLayout(top);
    row->setContentsMargins(5, 5, 5, 5);
    row->setSpacing(5);
    partitionOffset = new QHBoxLayout;
    schema = new QHBoxLayout;
    row->addLayout(partitionOffset);
    row->addWidget(verticalSeparator());
    row->addLayout(schema);
    row->addStretch(1);
    bar = new SearchTextBar(top);
    row->addWidget(bar);
    row->addWidget(verticalSeparator());
    row->addWidget(new QLabel(Localization::lang("Display as:")));
    displayAs = new QComboBox(top);
    for (const char* name : kTypeNames)
        displayAs->addItem(QString::fromLatin1(name));
    displayAs->setCurrentIndex(int(DetectedStringType::STRING));
    row->addWidget(displayAs);
    view = new QToolButton(top);
    view->setProperty("styleClass", QStringLiteral("icon-button"));
    view->setIcon(util::ShellIcons::icon(QStringLiteral("EYE_OUTLINE")));
    // The text stands in where no icon is to be had.
    view->setText(Localization::lang("View"));
    view->setToolButtonStyle(view->icon().isNull() ? Qt::ToolButtonTextOnly : Qt::ToolButtonIconOnly);
    view->setToolTip(Localization::lang("View"));
    row->addWidget(view);
    return top;
}

void TopicMessagesTabView::build()
{
    auto* root = new QVBoxLayout(this);
    root->setContentsMargins(0, 0, 0, 0);
    auto* split = new QSplitter(Qt::Vertical, this);
    root->addWidget(split);

    // Upper part: the search form over the result table.
    auto* upper = new QWidget(split);
    auto* upperLayout = new QVBoxLayout(upper);
    upperLayout->setContentsMargins(0, 0, 0, 0);
    upperLayout->setSpacing(0);
    m_searchToggle = new QToolButton(upper);
    m_searchToggle->setObjectName(QStringLiteral("searchTitledPane"));
    m_searchToggle->setText(Localization::lang("Search"));
    m_searchToggle->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    m_searchToggle->setArrowType(Qt::DownArrow);
    m_searchToggle->setCheckable(true);
    m_searchToggle->setChecked(true);
    m_searchToggle->setAutoRaise(true);
    m_searchToggle->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    upperLayout->addWidget(m_searchToggle);

    m_searchForm = new QWidget(upper);
    auto* grid = new QGridLayout(m_searchForm);
    grid->setContentsMargins(20, 20, 20, 20);
    grid->setHorizontalSpacing(10);
    grid->setVerticalSpacing(10);
    upperLayout->addWidget(m_searchForm);
    connect(m_searchToggle, &QToolButton::toggled, this, [this](bool open) {
        m_searchForm->setVisible(open);
        m_searchToggle->setArrowType(open ? Qt::DownArrow : Qt::RightArrow);
    });

    grid->addWidget(new QLabel(Localization::lang("Search Type:")), 0, 0);
    m_searchTypeDropdown = new QComboBox(m_searchForm);
    m_searchTypeDropdown->setObjectName(QStringLiteral("searchTypeDropdown"));
    for (PollingModeDTO mode : { PollingModeDTO::LATEST, PollingModeDTO::EARLIEST, PollingModeDTO::FROM_OFFSET,
             PollingModeDTO::TO_OFFSET, PollingModeDTO::FROM_TIMESTAMP, PollingModeDTO::TO_TIMESTAMP })
        m_searchTypeDropdown->addItem(getPollingModeLbl(mode), int(mode));
    grid->addWidget(m_searchTypeDropdown, 0, 1);
    grid->addWidget(new QLabel(Localization::lang("Partition(s):")), 0, 2);
    m_partitionDropdown = new InternalPartitionCheckComboBox(m_searchForm);
    grid->addWidget(m_partitionDropdown, 0, 3);

    m_dateTimeLbl = new QLabel(Localization::lang("Date:"), m_searchForm);
    m_offsetTextLbl = new QLabel(Localization::lang("Offset:"), m_searchForm);
    auto* labelCell = new QHBoxLayout;
    labelCell->setContentsMargins(0, 0, 0, 0);
    labelCell->addWidget(m_dateTimeLbl);
    labelCell->addWidget(m_offsetTextLbl);
    grid->addLayout(labelCell, 1, 0);
    auto* valueCell = new QHBoxLayout;
    valueCell->setContentsMargins(0, 0, 0, 0);
    m_dateTimeHbox = new QWidget(m_searchForm);
    auto* dateRow = new QHBoxLayout(m_dateTimeHbox);
    dateRow->setContentsMargins(0, 0, 0, 0);
    dateRow->setSpacing(3);
    m_datePicker = new QDateEdit(QDate::currentDate(), m_dateTimeHbox);
    m_datePicker->setObjectName(QStringLiteral("datePicker"));
    m_datePicker->setCalendarPopup(true);
    m_datePicker->setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
    widgets::controls::PickOnlyDateEdit::apply(m_datePicker);
    m_timePicker = new QTimeEdit(m_dateTimeHbox);
    m_timePicker->setObjectName(QStringLiteral("timePicker"));
    m_timePicker->setDisplayFormat(QStringLiteral("HH:mm"));
    const QTime now = QTime::currentTime();
    m_timePicker->setTime(QTime(now.hour(), now.minute()));
    dateRow->addWidget(m_datePicker);
    dateRow->addWidget(m_timePicker);
    valueCell->addWidget(m_dateTimeHbox);
    m_offsetTextField = new QLineEdit(m_searchForm);
    m_offsetTextField->setObjectName(QStringLiteral("offsetTextField"));
    m_offsetTextField->setPlaceholderText(QStringLiteral("0"));
    // An optional minus and digits, within the 64-bit range.
    m_offsetTextField->setValidator(widgets::controls::helpers::ControlHelper::getNumberTextFormatter(
        std::numeric_limits<qint64>::min(), std::numeric_limits<qint64>::max(), m_offsetTextField));
    valueCell->addWidget(m_offsetTextField);
    grid->addLayout(valueCell, 1, 1);
    for (QWidget* hidden : { static_cast<QWidget*>(m_dateTimeLbl), m_dateTimeHbox,
             static_cast<QWidget*>(m_offsetTextLbl), static_cast<QWidget*>(m_offsetTextField) })
        hidden->hide();

    grid->addWidget(new QLabel(Localization::lang("Key deserializer:")), 1, 2);
    m_keyDeserializerDropdown = new QComboBox(m_searchForm);
    m_keyDeserializerDropdown->setObjectName(QStringLiteral("keyDeserializerDropdown"));
    m_keyDeserializerDropdown->setMinimumWidth(160);
    grid->addWidget(m_keyDeserializerDropdown, 1, 3);
    grid->addWidget(new QLabel(Localization::lang("Text filter:")), 2, 0);
    m_filterField = new QLineEdit(m_searchForm);
    m_filterField->setObjectName(QStringLiteral("containsStringFilterTextField"));
    m_filterField->setClearButtonEnabled(true);
    grid->addWidget(m_filterField, 2, 1);
    grid->addWidget(new QLabel(Localization::lang("Value deserializer:")), 2, 2);
    m_valueDeserializerDropdown = new QComboBox(m_searchForm);
    m_valueDeserializerDropdown->setObjectName(QStringLiteral("valueDeserializerDropdown"));
    m_valueDeserializerDropdown->setMinimumWidth(160);
    grid->addWidget(m_valueDeserializerDropdown, 2, 3);
    m_searchBtn = new QPushButton(Localization::lang("Search"), m_searchForm);
    m_searchBtn->setObjectName(QStringLiteral("searchBtn"));
    m_searchBtn->setIcon(util::ShellIcons::icon(QStringLiteral("SEARCH")));
    grid->addWidget(m_searchBtn, 2, 4, 1, 2, Qt::AlignLeft);
    grid->setColumnStretch(5, 1);

    // The result table with "Next" floating over its lower right corner.
    auto* messages = new QWidget(upper);
    messages->setObjectName(QStringLiteral("messagesAnchorPane"));
    auto* overlay = new QGridLayout(messages);
    overlay->setContentsMargins(0, 0, 0, 0);
    m_table = new TopicMessageTable(new TopicMessageTableDataModel, messages);
    overlay->addWidget(m_table, 0, 0);
    auto* nextHolder = new QWidget(messages);
    auto* nextLayout = new QHBoxLayout(nextHolder);
    nextLayout->setContentsMargins(0, 0, 10, 10);
    m_nextButton = new QPushButton(Localization::lang("Next"), nextHolder);
    nextLayout->addWidget(m_nextButton);
    m_nextButton->setObjectName(QStringLiteral("nextButton"));
    m_nextButton->setProperty("styleClass", QStringLiteral("overlayed"));
    m_nextButton->setDefault(true);
    nextHolder->hide();
    overlay->addWidget(nextHolder, 0, 0, Qt::AlignRight | Qt::AlignBottom);
    upperLayout->addWidget(messages, 1);

    // Lower part: the details of the selected message.
    m_lowerTabs = new QTabWidget(split);
    m_lowerTabs->setObjectName(QStringLiteral("topicMessagesLowerTabPane"));
    m_lowerTabs->setMinimumHeight(70);
    QToolButton* viewKey = nullptr;
    QToolButton* viewValue = nullptr;
    const auto detailTab = [this](QWidget* top, QWidget*& pane) {
        auto* tab = new QWidget;
        auto* layout = new QVBoxLayout(tab);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->setSpacing(0);
        if (top)
            layout->addWidget(top);
        pane = new QWidget(tab);
        layout->addWidget(pane, 1);
        return tab;
    };
    m_lowerTabs->addTab(detailTab(makeTopBar(m_keyPartitionOffset, m_keySchemaIdVersion, m_keySearchTextBar,
                                      m_keyDisplayAsTypeCombo, viewKey),
                            m_keyPane),
        Localization::lang("Key"));
    m_lowerTabs->addTab(detailTab(makeTopBar(m_valuePartitionOffset, m_valueSchemaIdVersion, m_messageSearchTextBar,
                                      m_messageDisplayAsTypeCombo, viewValue),
                            m_messagePane),
        Localization::lang("Message"));
    m_lowerTabs->addTab(detailTab(nullptr, m_headerPane), Localization::lang("Headers"));
    auto* rawTop = new QWidget;
    rawTop->setProperty("styleClass", QStringLiteral("message-top-bar"));
    auto* rawRow = new QHBoxLayout(rawTop);
    rawRow->setContentsMargins(5, 5, 5, 5);
    rawRow->addStretch(1);
    m_rawSearchTextBar = new SearchTextBar(rawTop);
    rawRow->addWidget(m_rawSearchTextBar);
    m_lowerTabs->addTab(detailTab(rawTop, m_rawPane), Localization::lang("Raw"));
    m_keyPane->setObjectName(QStringLiteral("keyViewBorderPane"));
    m_messagePane->setObjectName(QStringLiteral("messageViewBorderPane"));
    m_headerPane->setObjectName(QStringLiteral("headerViewBorderPane"));
    m_rawPane->setObjectName(QStringLiteral("rawViewBorderPane"));
    viewKey->setObjectName(QStringLiteral("viewKeyButton"));
    viewValue->setObjectName(QStringLiteral("viewValueButton"));
    m_keyDisplayAsTypeCombo->setObjectName(QStringLiteral("keyDisplayAsTypeCombo"));
    m_messageDisplayAsTypeCombo->setObjectName(QStringLiteral("messageDisplayAsTypeCombo"));
    m_lowerTabs->setCurrentIndex(1);
    m_lowerTabs->setEnabled(false);
    split->setStretchFactor(0, 3);
    split->setStretchFactor(1, 2);
    split->setSizes({ 600, 400 });

    // Bindings.
    TopicMessagesTabViewModel* vm = m_viewModel;
    connect(vm, &TopicMessagesTabViewModel::validationChanged, this,
        [this](bool searchValid, bool) { m_searchBtn->setEnabled(searchValid); });
    // The offset field carries the offset's own status as a marker at its bottom left.
    m_validation = new widgets::validation::ValidationSupport(this);
    auto* offsetValidator = widgets::validation::Validator::watching(vm, &TopicMessagesTabViewModel::validationChanged,
        [vm]() -> std::optional<widgets::validation::ValidationMessage> {
            if (vm->offsetValid())
                return std::nullopt;
            return widgets::validation::ValidationMessage { TopicMessagesTabViewModel::offsetRequiredText(),
                widgets::validation::ValidationMessage::Severity::ERROR };
        });
    QTimer::singleShot(
        0, this, [this, offsetValidator] { m_validation->registerValidator(m_offsetTextField, offsetValidator); });
    connect(m_searchTypeDropdown, &QComboBox::currentIndexChanged, this, [this, vm] {
        const auto mode = PollingModeDTO(m_searchTypeDropdown->currentData().toInt());
        applyModeVisibility(mode);
        vm->setPollingMode(mode);
    });
    connect(m_offsetTextField, &QLineEdit::textChanged, this, &TopicMessagesTabView::updateOffset);
    connect(m_datePicker, &QDateEdit::dateChanged, this, &TopicMessagesTabView::updateDateTime);
    connect(m_timePicker, &QTimeEdit::timeChanged, this, &TopicMessagesTabView::updateDateTime);
    connect(m_filterField, &QLineEdit::textChanged, this, [vm](const QString& text) {
        vm->setContainsStringFilter(text.isEmpty() ? std::nullopt : std::optional<QString>(text));
    });
    connect(m_keyDeserializerDropdown, &QComboBox::currentIndexChanged, this, [this, vm](int index) {
        vm->setSelectedKeySerde(index < 0 ? std::nullopt : std::optional(vm->keySerdes().value(index)));
    });
    connect(m_valueDeserializerDropdown, &QComboBox::currentIndexChanged, this, [this, vm](int index) {
        vm->setSelectedValueSerde(index < 0 ? std::nullopt : std::optional(vm->valueSerdes().value(index)));
    });
    connect(vm, &TopicMessagesTabViewModel::keySerdesChanged, this,
        [this, vm] { fillSerdes(m_keyDeserializerDropdown, vm->keySerdes()); });
    connect(vm, &TopicMessagesTabViewModel::valueSerdesChanged, this,
        [this, vm] { fillSerdes(m_valueDeserializerDropdown, vm->valueSerdes()); });
    connect(m_keyDisplayAsTypeCombo, &QComboBox::currentIndexChanged, this, &TopicMessagesTabView::renderKey);
    connect(m_messageDisplayAsTypeCombo, &QComboBox::currentIndexChanged, this, &TopicMessagesTabView::renderValue);
    m_partitionDropdown->setItems(vm->partitions());
    connect(m_searchBtn, &QPushButton::clicked, this, &TopicMessagesTabView::getMessages);
    // The rows can scroll clear of the button while it shows.
    connect(vm, &TopicMessagesTabViewModel::hasNextChanged, nextHolder, [this, nextHolder](bool hasNext) {
        nextHolder->setVisible(hasNext);
        m_table->setBottomReserve(hasNext ? nextHolder->sizeHint().height() : 0);
    });
    connect(m_nextButton, &QPushButton::clicked, vm, &TopicMessagesTabViewModel::getNextMessages);
    connect(vm, &TopicMessagesTabViewModel::messagesChanged, this, [this, vm] {
        // A new page: the details of a record of the last one go, and the
        // table shows the page from its first row.
        ++m_page;
        clearMessage();
        m_table->dataModel()->setEvents(vm->messages());
        m_table->scrollToTop();
        if (!vm->messages().isEmpty())
            m_searchToggle->setChecked(false);
    });
    connect(m_table, &TopicMessageTable::selectedRowChanged, this, &TopicMessagesTabView::showMessage);
    connect(viewKey, &QToolButton::clicked, this, &TopicMessagesTabView::viewSelectedMessageKey);
    connect(viewValue, &QToolButton::clicked, this, &TopicMessagesTabView::viewSelectedMessageValue);
    updateOffset();
    updateDateTime();
}

void TopicMessagesTabView::applyModeVisibility(PollingModeDTO mode)
{
    for (QWidget* widget : { static_cast<QWidget*>(m_dateTimeLbl), m_dateTimeHbox,
             static_cast<QWidget*>(m_offsetTextLbl), static_cast<QWidget*>(m_offsetTextField) })
        widget->hide();
    switch (mode) {
    case PollingModeDTO::FROM_TIMESTAMP:
    case PollingModeDTO::TO_TIMESTAMP:
        m_dateTimeLbl->setText(
            mode == PollingModeDTO::FROM_TIMESTAMP ? Localization::lang("After:") : Localization::lang("Before:"));
        m_dateTimeLbl->show();
        m_dateTimeHbox->show();
        break;
    case PollingModeDTO::FROM_OFFSET:
    case PollingModeDTO::TO_OFFSET:
        m_offsetTextLbl->setText(mode == PollingModeDTO::FROM_OFFSET ? Localization::lang("Start offset:")
                                                                     : Localization::lang("End offset:"));
        m_offsetTextLbl->show();
        m_offsetTextField->show();
        break;
    default:
        break;
    }
}

void TopicMessagesTabView::updateOffset()
{
    // An empty field, a lone minus sign and a number out of range give no offset (-1).
    bool ok = false;
    const qint64 value = m_offsetTextField->text().toLongLong(&ok);
    m_viewModel->setOffset(ok ? value : -1);
    m_searchBtn->setEnabled(m_viewModel->searchValid());
}

void TopicMessagesTabView::updateDateTime()
{
    const QDate date = m_datePicker->date();
    const QTime time = m_timePicker->time();
    m_viewModel->setLocalDateTime(
        date.isValid() && time.isValid() ? std::optional(QDateTime(date, time)) : std::nullopt);
}

void TopicMessagesTabView::fillSerdes(QComboBox* box, const QList<TopicMessagesTabViewModel::Serde>& serdes)
{
    const bool key = box == m_keyDeserializerDropdown;
    util::fillSerdeBox(box, serdes, key ? m_viewModel->selectedKeySerde() : m_viewModel->selectedValueSerde());
}

void TopicMessagesTabView::getMessages()
{
    m_viewModel->setSelectedPartitions(m_partitionDropdown->checkedItems());
    m_viewModel->getMessages();
}

QPlainTextEdit* TopicMessagesTabView::setAndReturnCodeArea(QWidget* pane, SearchTextBar* searchBar,
    DetectedStringType type, const std::optional<QString>& text, const std::optional<QByteArray>& bytes)
{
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

void TopicMessagesTabView::setPartitionOffsetLabel(QHBoxLayout* box, const QString& partition, const QString& offset)
{
    clearLayout(box);
    box->setSpacing(5);
    box->addWidget(boldLabel(Localization::lang("Partition:")));
    box->addWidget(new QLabel(partition));
    box->addWidget(verticalSeparator());
    box->addWidget(boldLabel(Localization::lang("Offset:")));
    box->addWidget(new QLabel(offset));
}

void TopicMessagesTabView::setSchemaIdLabel(QHBoxLayout* box, const QString& schemaId, const QString& schemaType)
{
    clearLayout(box);
    box->setSpacing(5);
    box->addWidget(boldLabel(Localization::lang("Schema ID:")));
    box->addWidget(new QLabel(schemaId));
    box->addWidget(verticalSeparator());
    box->addWidget(boldLabel(Localization::lang("Schema Type:")));
    box->addWidget(new QLabel(schemaType));
}

void TopicMessagesTabView::showMessage(int sourceRow)
{
    if (sourceRow < 0 || sourceRow >= m_table->dataModel()->rowCount())
        return;
    // The display data (detected kinds, the summary) are worked out off the GUI thread.
    struct Parsed
    {
        std::shared_ptr<const TopicMessageDisplayUtil> record;
        QString summary;
    };
    m_tasks.run(
        this, QStringLiteral("Parsing topic content..."),
        [event = m_table->dataModel()->eventAt(sourceRow)] {
            Parsed parsed { TopicMessageDisplayUtil::buildOrFromCache(event), QString() };
            parsed.record->getKeyDetectedStringType();
            parsed.record->getContentDetectedStringType();
            parsed.summary = parsed.record->toSummaryString();
            return parsed;
        },
        [this, page = m_page](const Parsed& parsed) {
            // A record parsed for an earlier page is not shown.
            if (m_page == page)
                applyMessage(parsed.record, parsed.summary);
        },
        Localization::lang("Error parsing topic content stats."),
        [](std::exception_ptr error) {
            common::logging::logger("TopicMessagesTabView")
                ->error("Error parsing topic content stats: {}", pt::util::errorMessageOrNull(error).toStdString());
        });
}

void TopicMessagesTabView::applyMessage(
    const std::shared_ptr<const TopicMessageDisplayUtil>& record, const QString& summary)
{
    m_lowerTabs->setEnabled(true);
    m_topicMessage = record->getEvent();
    const pt::model::TopicMessageDTO& m = messageOf(*m_topicMessage);
    {
        const QSignalBlocker block(m_messageDisplayAsTypeCombo);
        m_messageDisplayAsTypeCombo->setCurrentIndex(int(record->getContentDetectedStringType()));
    }
    renderValue();
    {
        const QSignalBlocker block(m_keyDisplayAsTypeCombo);
        m_keyDisplayAsTypeCombo->setCurrentIndex(int(record->getKeyDetectedStringType()));
    }
    renderKey();

    using HeaderOptions = widgets::controls::table::KeyValueTableOptions<pt::model::MessageHeader>;
    const pt::model::MessageHeaders headers = m.getHeaders();
    const HeaderOptions options
        = HeaderOptions::builder()
              .nameFunction([](const pt::model::MessageHeader& h) { return std::optional<QString>(h.key); })
              .valueFunction([](const pt::model::MessageHeader& h) {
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
    QLayout* headerLayout = m_headerPane->layout();
    if (!headerLayout) {
        headerLayout = new QVBoxLayout(m_headerPane);
        headerLayout->setContentsMargins(0, 0, 0, 0);
    }
    clearLayout(headerLayout);
    auto* headersTable
        = new widgets::controls::table::KeyValueTableView(clipboardOf(m_services), options, m_headerPane);
    headersTable->setObjectName(QStringLiteral("headersTable"));
    headerLayout->addWidget(headersTable);

    setAndReturnCodeArea(m_rawPane, m_rawSearchTextBar, DetectedStringType::STRING, summary, std::nullopt);

    const QString keyType = propertyOrNone(m.getKeyDeserializeProperties(), QStringLiteral("type"));
    const QString keySchema = propertyOrNone(m.getKeyDeserializeProperties(), QStringLiteral("schemaId"));
    const QString valueType = propertyOrNone(m.getValueDeserializeProperties(), QStringLiteral("type"));
    const QString valueSchema = propertyOrNone(m.getValueDeserializeProperties(), QStringLiteral("schemaId"));
    setSchemaIdLabel(m_keySchemaIdVersion, keySchema, keyType);
    setPartitionOffsetLabel(m_keyPartitionOffset, numberOrNull(m.getPartition()), numberOrNull(m.getOffset()));
    setSchemaIdLabel(m_valueSchemaIdVersion, valueSchema, valueType);
    setPartitionOffsetLabel(m_valuePartitionOffset, numberOrNull(m.getPartition()), numberOrNull(m.getOffset()));
}

void TopicMessagesTabView::clearMessage()
{
    if (!m_topicMessage)
        return;
    m_topicMessage.reset();
    for (QWidget* pane : { m_keyPane, m_messagePane, m_headerPane, m_rawPane }) {
        if (QLayout* layout = pane->layout())
            clearLayout(layout);
    }
    for (QHBoxLayout* box :
        { m_keyPartitionOffset, m_keySchemaIdVersion, m_valuePartitionOffset, m_valueSchemaIdVersion })
        clearLayout(box);
    m_lowerTabs->setEnabled(false);
}

void TopicMessagesTabView::renderKey()
{
    if (!m_topicMessage)
        return;
    const pt::model::TopicMessageDTO& m = messageOf(*m_topicMessage);
    setAndReturnCodeArea(m_keyPane, m_keySearchTextBar, DetectedStringType(m_keyDisplayAsTypeCombo->currentIndex()),
        m.getKey(), m.getRawKey());
}

void TopicMessagesTabView::renderValue()
{
    if (!m_topicMessage)
        return;
    const pt::model::TopicMessageDTO& m = messageOf(*m_topicMessage);
    setAndReturnCodeArea(m_messagePane, m_messageSearchTextBar,
        DetectedStringType(m_messageDisplayAsTypeCombo->currentIndex()), m.getContent(), m.getRawValue());
}

void TopicMessagesTabView::viewSelectedMessageKey()
{
    showPopupWindow(true);
}

void TopicMessagesTabView::viewSelectedMessageValue()
{
    showPopupWindow(false);
}

void TopicMessagesTabView::showPopupWindow(bool key)
{
    if (!m_topicMessage)
        return;
    const pt::model::TopicMessageDTO& m = messageOf(*m_topicMessage);
    const QVariantMap& properties = key ? m.getKeyDeserializeProperties() : m.getValueDeserializeProperties();
    // Each part is shown as its own tab shows it.
    const auto type = DetectedStringType((key ? m_keyDisplayAsTypeCombo : m_messageDisplayAsTypeCombo)->currentIndex());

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
    row->addLayout(partitionOffset);
    row->addWidget(verticalSeparator());
    row->addLayout(schema);
    row->addStretch(1);
    auto* search = new SearchTextBar(bar);
    row->addWidget(search);
    QPlainTextEdit* editor = setAndReturnCodeArea(
        nullptr, search, type, key ? m.getKey() : m.getContent(), key ? m.getRawKey() : m.getRawValue());
    auto* popup = new TopicMessageWindowView(m_viewModel->topic().getName(), m, bar, editor, window());
    if (auto* dialogs = m_services.getDialogService())
        dialogs->showCustomDialog(*popup);
    else
        popup->show();
}

} // namespace orvanta::gui::panels::messages
