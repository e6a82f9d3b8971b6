#include "gui/panels/consumers/ConsumerOffsetResetDialogView.h"

#include "common/localization/Localization.h"
#include "gui/icon/OrvantaIcons.h"
#include "gui/panels/consumers/PartitionCheckComboBox.h"
#include "widgets/controls/InfoComboBox.h"
#include "widgets/controls/InfoTextField.h"
#include "widgets/controls/PickOnlyDateEdit.h"
#include "widgets/controls/helpers/ControlHelper.h"

#include <QtCore/QRegularExpression>
#include <QtGui/QRegularExpressionValidator>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QDateEdit>
#include <QtWidgets/QDialogButtonBox>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QScrollArea>
#include <QtWidgets/QTimeEdit>
#include <QtWidgets/QVBoxLayout>
#include <limits>

namespace orvanta::gui::panels::consumers {

using common::localization::Localization;
using Type = ConsumerOffsetResetDialogViewModel::Type;

namespace {

QGridLayout* formGrid(QWidget* owner)
{
    auto* grid = new QGridLayout(owner);
    grid->setContentsMargins(0, 0, 30, 0);
    grid->setHorizontalSpacing(10);
    grid->setVerticalSpacing(6);
    grid->setColumnStretch(0, 3);
    grid->setColumnStretch(1, 7);
    return grid;
}

QString numberOrNull(const std::optional<qint64>& value)
{
    return value ? QString::number(*value) : QStringLiteral("null");
}

} // namespace

ConsumerOffsetResetDialogView::ConsumerOffsetResetDialogView(const logic::injector::CoreServices& services,
    model::cluster::ClusterContext cluster, pt::model::InternalConsumerGroup group, QWidget* parent)
    : util::ClosableClusterDialog(cluster, parent)
    , m_viewModel(new ConsumerOffsetResetDialogViewModel(
          cluster, std::move(group), async::TaskRunner(services, async::Mask::OwnWindow, this), this))
{
    setObjectName(QStringLiteral("consumerOffsetResetDialog"));
    setModal(false);
    setWindowTitle(Localization::lang("Offsets Tweak"));
    resize(600, 500);
    auto* root = new QVBoxLayout(this);
    auto* description = new QLabel(Localization::lang("You can tweak offsets for each or all partitions, to the "
                                                      "latest, earliest, to a timestamp, or by specifically "
                                                      "specifying the offset(s)."),
        this);
    description->setObjectName(QStringLiteral("descriptionLbl"));
    description->setWordWrap(true);
    auto* headerBar = new QWidget(this);
    headerBar->setProperty("styleClass", QStringLiteral("info-section"));
    auto* headerRow = new QHBoxLayout(headerBar);
    headerRow->setContentsMargins(0, 0, 0, 0);
    auto* graphic = new QLabel(headerBar);
    graphic->setPixmap(icon::OrvantaIcons::CONSUMER_OFFSET_RESET.toIcon().pixmap(24, 24));
    headerRow->addWidget(graphic, 0, Qt::AlignTop);
    description->setParent(headerBar);
    headerRow->addWidget(description, 1);
    root->addWidget(headerBar);

    auto* scroll = new QScrollArea(this);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    auto* body = new QWidget;
    auto* vbox = new QVBoxLayout(body);
    vbox->setContentsMargins(5, 5, 5, 5);
    vbox->setSpacing(10);
    scroll->setWidget(body);
    root->addWidget(scroll, 1);

    auto* main = new QWidget(body);
    QGridLayout* grid = formGrid(main);
    auto* header = new QLabel(Localization::lang("Offsets Tweak"), main);
    header->setProperty("styleClass", QStringLiteral("sectionHeader"));
    QFont headerFont = header->font();
    headerFont.setBold(true);
    header->setFont(headerFont);
    grid->addWidget(header, 0, 0, 1, 2);
    grid->addWidget(new QLabel(Localization::lang("Consumer Group"), main), 1, 0);
    auto* groupLabel = new QLabel(m_viewModel->groupId(), main);
    groupLabel->setObjectName(QStringLiteral("consumerGroupLbl"));
    grid->addWidget(groupLabel, 1, 1);
    grid->addWidget(new QLabel(Localization::lang("Topic"), main), 2, 0);
    m_topicComboBox = new QComboBox(main);
    m_topicComboBox->setObjectName(QStringLiteral("topicComboBox"));
    m_topicComboBox->setEditable(true);
    m_topicComboBox->setInsertPolicy(QComboBox::NoInsert);
    grid->addWidget(m_topicComboBox, 2, 1);
    grid->addWidget(new QLabel(Localization::lang("Tweak Type"), main), 3, 0);
    m_tweakComboBox = new widgets::controls::InfoComboBox(main);
    m_tweakComboBox->setObjectName(QStringLiteral("tweakComboBox"));
    grid->addWidget(m_tweakComboBox, 3, 1);
    grid->addWidget(new QLabel(Localization::lang("Partitions"), main), 4, 0);
    m_partitionsCheckComboBox = new PartitionCheckComboBox(main);
    grid->addWidget(m_partitionsCheckComboBox, 4, 1, Qt::AlignLeft);
    vbox->addWidget(main);

    m_timestampGrid = new QWidget(body);
    m_timestampGrid->setObjectName(QStringLiteral("timestampGrid"));
    QGridLayout* timeGrid = formGrid(m_timestampGrid);
    timeGrid->addWidget(new QLabel(Localization::lang("Timestamp"), m_timestampGrid), 0, 0);
    auto* dateTime = new QHBoxLayout;
    dateTime->setSpacing(3);
    m_datePicker = new QDateEdit(QDate::currentDate(), m_timestampGrid);
    m_datePicker->setObjectName(QStringLiteral("datePicker"));
    m_datePicker->setCalendarPopup(true);
    m_datePicker->setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
    widgets::controls::PickOnlyDateEdit::apply(m_datePicker);
    m_timePicker = new QTimeEdit(QTime::currentTime(), m_timestampGrid);
    m_timePicker->setObjectName(QStringLiteral("timePicker"));
    m_timePicker->setDisplayFormat(QStringLiteral("HH:mm:ss"));
    dateTime->addWidget(m_datePicker);
    dateTime->addWidget(m_timePicker);
    dateTime->addStretch(1);
    timeGrid->addLayout(dateTime, 0, 1);
    m_timestampGrid->hide();
    vbox->addWidget(m_timestampGrid);

    m_offsetGrid = new QWidget(body);
    m_offsetGrid->setObjectName(QStringLiteral("offsetGrid"));
    m_offsetLayout = formGrid(m_offsetGrid);
    m_offsetGrid->hide();
    vbox->addWidget(m_offsetGrid);

    auto* tweak = new QPushButton(QStringLiteral("Tweak Offset(s)"), body);
    tweak->setObjectName(QStringLiteral("tweakOffsetBtn"));
    tweak->setAutoDefault(false);
    vbox->addWidget(tweak, 0, Qt::AlignRight);
    vbox->addStretch(1);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close, this);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    root->addWidget(buttons);

    // Date and time.
    const auto updateDateTime = [this] {
        const QDate date = m_datePicker->date();
        const QTime time = m_timePicker->time();
        m_viewModel->setLocalDateTime(
            date.isValid() && time.isValid() ? std::optional(QDateTime(date, time)) : std::nullopt);
    };
    connect(m_datePicker, &QDateEdit::dateChanged, this, updateDateTime);
    connect(m_timePicker, &QTimeEdit::timeChanged, this, updateDateTime);
    updateDateTime();

    // Topic.
    m_topicComboBox->addItems(m_viewModel->topics());
    if (!m_viewModel->topics().isEmpty())
        m_viewModel->setSelectedTopic(m_viewModel->topics().first());
    connect(m_topicComboBox, &QComboBox::currentIndexChanged, this, [this](int index) {
        if (index >= 0)
            topicChosen(m_topicComboBox->itemText(index));
    });

    // Reset type.
    QComboBox* types = m_tweakComboBox->getComboBox();
    for (Type type : { Type::EARLIEST, Type::LATEST, Type::TIMESTAMP, Type::OFFSET })
        types->addItem(model::support::enumName(type), int(type));
    auto* help = new QWidget;
    auto* helpLayout = new QVBoxLayout(help);
    helpLayout->setSpacing(4);
    for (const char* text :
        { "1. EARLIEST: Starts consuming from the earliest available message in each specified partition, ensuring "
          "all messages are processed from the beginning.",
            "2. LATEST: Begins consuming from the most recent message in each specified partition, ignoring any "
            "prior messages and only processing new arrivals.",
            "3. TIMESTAMP: Consumes messages starting from the first offset after a specified timestamp, allowing "
            "you to resume from a specific point in time.",
            "4. OFFSET: Allows manual setting of offsets for each partition, giving precise control over where "
            "consumption begins." }) {
        auto* label = new QLabel(QString::fromUtf8(text), help);
        label->setWordWrap(true);
        label->setMaximumWidth(300);
        helpLayout->addWidget(label);
    }
    m_tweakComboBox->setContentForInfoPopOver(help);
    connect(types, &QComboBox::currentIndexChanged, this, &ConsumerOffsetResetDialogView::typeChosen);

    // Partitions.
    connect(m_partitionsCheckComboBox, &PartitionCheckComboBox::checkedItemsChanged, this,
        &ConsumerOffsetResetDialogView::partitionsChanged);
    if (m_viewModel->selectedTopic())
        topicChosen(*m_viewModel->selectedTopic());
    connect(tweak, &QPushButton::clicked, this, &ConsumerOffsetResetDialogView::tweakOffsets);
}

void ConsumerOffsetResetDialogView::topicChosen(const QString& topic)
{
    m_viewModel->setSelectedTopic(topic);
    m_partitionsCheckComboBox->setItems(
        m_viewModel->getPartitionsForTopic(topic).value_or(QList<ConsumerOffsetResetDialogViewModel::Entry>()));
}

void ConsumerOffsetResetDialogView::partitionsChanged()
{
    const auto checked = m_partitionsCheckComboBox->checkedItems();
    m_viewModel->setSelectedPartitions(checked);
    setOffsetTextFields(checked.isEmpty() ? m_partitionsCheckComboBox->items() : checked);
}

void ConsumerOffsetResetDialogView::typeChosen()
{
    const auto type = Type(m_tweakComboBox->getComboBox()->currentData().toInt());
    m_viewModel->setSelectedTweakType(type);
    m_offsetGrid->setVisible(type == Type::OFFSET);
    m_timestampGrid->setVisible(type == Type::TIMESTAMP);
}

void ConsumerOffsetResetDialogView::setOffsetTextFields(const QList<ConsumerOffsetResetDialogViewModel::Entry>& entries)
{
    while (QLayoutItem* item = m_offsetLayout->takeAt(0)) {
        if (QWidget* widget = item->widget())
            widget->deleteLater();
        delete item;
    }
    m_viewModel->clearOffsets();
    int row = 0;
    for (const auto& entry : entries) {
        if (!entry.getPartition())
            continue;
        const int partition = *entry.getPartition();
        auto* label = new QLabel(QStringLiteral("Partition #%1 Offset").arg(partition), m_offsetGrid);
        auto* field = new widgets::controls::InfoTextField(m_offsetGrid);
        field->setObjectName(QStringLiteral("offsetField%1").arg(partition));
        QLineEdit* edit = field->getTextField();
        // A partition without an end offset starts empty; an empty field is left out of the reset.
        const QString end = entry.getEndOffset() ? QString::number(*entry.getEndOffset()) : QString();
        edit->setText(end);
        edit->setPlaceholderText(end);
        edit->setValidator(widgets::controls::helpers::ControlHelper::getNumberTextFormatter(
            std::numeric_limits<qint64>::min(), std::numeric_limits<qint64>::max(), edit));
        field->withContentForInfoPopOver(QStringLiteral("Current/latest at dialog open: ")
            + numberOrNull(entry.getCurrentOffset()) + u'/' + numberOrNull(entry.getEndOffset()));
        connect(edit, &QLineEdit::editingFinished, edit, [edit, end] {
            if (edit->text().isEmpty())
                edit->setText(end);
        });
        m_viewModel->addOffset(partition, [edit] { return edit->text(); });
        m_offsetLayout->addWidget(label, row, 0);
        m_offsetLayout->addWidget(field, row, 1);
        ++row;
    }
}

void ConsumerOffsetResetDialogView::tweakOffsets()
{
    m_viewModel->tweakOffsets();
}

} // namespace orvanta::gui::panels::consumers
