/*
 * Fills the offset dialog's form and wires it to its view model. The chosen topic decides the
 * partition list, the checked partitions decide the offset rows, and each row gives the view model
 * a function that reads its text field, so typed offsets are fetched only when a request is put
 * together. When the view model has a newer copy of the group, groupChanged() refreshes the same
 * chain without losing the checks.
 */
#include "gui/panels/consumers/ConsumerOffsetResetDialogView.h"

#include "common/localization/Localization.h"
#include "gui/icon/OrvantaIcons.h"
#include "gui/panels/consumers/PartitionCheckComboBox.h"
#include "ui_ConsumerOffsetResetDialog.h"
#include "widgets/binding/PropertyBinder.h"
#include "widgets/controls/InfoComboBox.h"
#include "widgets/controls/InfoTextField.h"
#include "widgets/controls/PickOnlyDateEdit.h"
#include "widgets/controls/helpers/ControlHelper.h"
#include "widgets/icon/LabelIcon.h"

#include <QtCore/QRegularExpression>
#include <QtCore/QSet>
#include <QtCore/QSignalBlocker>
#include <QtGui/QRegularExpressionValidator>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QDateEdit>
#include <QtWidgets/QDialogButtonBox>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QTimeEdit>
#include <QtWidgets/QVBoxLayout>
#include <limits>

namespace orvanta::gui::panels::consumers {

using common::localization::Localization;
using Type = ConsumerOffsetResetDialogViewModel::Type;

namespace {

// A missing offset reads "null" and not 0, since 0 is a real offset.
QString numberOrNull(const std::optional<qint64>& value)
{
    return value ? QString::number(*value) : QStringLiteral("null");
}

} // namespace

// The cluster is copied because both the base class and the view model take it; the group is
// moved, as nothing here uses it afterwards. The view model is a child of the dialog and is
// deleted with it.
ConsumerOffsetResetDialogView::ConsumerOffsetResetDialogView(const Services& services,
    model::cluster::ClusterContext cluster, pt::model::InternalConsumerGroup group, QWidget* parent)
    : util::ClosableClusterDialog(cluster, parent)
    , m_viewModel(new ConsumerOffsetResetDialogViewModel(
          services, cluster, std::move(group), async::TaskRunner(services, async::Mask::OwnWindow, this), this))
    , m_ui(std::make_unique<Ui::ConsumerOffsetResetDialog>())
{
    // Creates the widgets, so it comes before every other use of m_ui.
    m_ui->setupUi(this);
    setObjectName(QStringLiteral("consumerOffsetResetDialog"));
    setWindowTitle(Localization::lang("Offsets Tweak"));
    widgets::icon::LabelIcon::set(m_ui->descriptionIcon, icon::OrvantaIcons::CONSUMER_OFFSET_RESET.toIcon(), 24);
    m_ui->descriptionLbl->setText(Localization::lang("You can tweak offsets for each or all partitions, to the "
                                                     "latest, earliest, to a timestamp, or by specifically "
                                                     "specifying the offset(s)."));
    m_ui->tweakHeader->setText(Localization::lang("Offsets Tweak"));
    m_ui->consumerGroupTitle->setText(Localization::lang("Consumer Group"));
    m_ui->consumerGroupLbl->setText(m_viewModel->groupId());
    m_ui->topicTitle->setText(Localization::lang("Topic"));
    m_ui->tweakTypeTitle->setText(Localization::lang("Tweak Type"));
    m_ui->partitionsTitle->setText(Localization::lang("Partitions"));
    m_ui->timestampTitle->setText(Localization::lang("Timestamp"));

    m_topicComboBox = m_ui->topicComboBox;
    m_tweakComboBox = m_ui->tweakComboBox;
    m_partitionsCheckComboBox = m_ui->partitionsCheckComboBox;
    m_timestampGrid = m_ui->timestampGrid;
    m_offsetGrid = m_ui->offsetGrid;
    m_offsetLayout = m_ui->offsetLayout;
    m_datePicker = m_ui->datePicker;
    m_timePicker = m_ui->timePicker;
    // The pickers get their start values before their signals are connected; the direct
    // updateDateTime() call further down passes these values on.
    m_datePicker->setDate(QDate::currentDate());
    widgets::controls::PickOnlyDateEdit::apply(m_datePicker);
    m_timePicker->setTime(QTime::currentTime());
    m_timestampGrid->hide();
    m_offsetGrid->hide();
    QPushButton* tweak = m_ui->tweakOffsetBtn;
    connect(m_ui->buttonBox, &QDialogButtonBox::rejected, this, &QDialog::reject);

    // Date and time.
    const auto updateDateTime = [this] {
        // If either part is invalid the view model gets an invalid QDateTime, which takeRequest()
        // refuses for a TIMESTAMP reset.
        const QDate date = m_datePicker->date();
        const QTime time = m_timePicker->time();
        m_viewModel->setLocalDateTime(date.isValid() && time.isValid() ? QDateTime(date, time) : QDateTime());
    };
    connect(m_datePicker, &QDateEdit::dateChanged, this, updateDateTime);
    connect(m_timePicker, &QTimeEdit::timeChanged, this, updateDateTime);
    // Without this call a user who accepts the preset date and time would have none in the view
    // model.
    updateDateTime();

    // Topic.
    m_topicComboBox->addItems(m_viewModel->topics());
    // Bound after the items are added, so that the view model's initial topic can be found in the
    // list.
    widgets::binding::PropertyBinder::bind(m_topicComboBox, m_viewModel, "topic");

    // Reset type.
    QComboBox* types = m_tweakComboBox->getComboBox();
    // Each item carries the enum's number as its data, the form in which setTweakType() takes a
    // type.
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
    widgets::binding::PropertyBinder::bind(types, m_viewModel, "tweakType");
    widgets::binding::PropertyBinder::follow(m_viewModel, "tweakType", this, [this] { typeChosen(); });

    // Partitions: those of the chosen topic.
    connect(m_partitionsCheckComboBox, &PartitionCheckComboBox::checkedItemsChanged, this,
        &ConsumerOffsetResetDialogView::partitionsChanged);
    widgets::binding::PropertyBinder::follow(m_viewModel, "topic", this, [this] { topicChosen(); });
    connect(m_viewModel, &ConsumerOffsetResetDialogViewModel::groupChanged, this,
        &ConsumerOffsetResetDialogView::groupChanged);
    connect(tweak, &QPushButton::clicked, this, &ConsumerOffsetResetDialogView::tweakOffsets);
}

// Defined here because the unique_ptr needs the complete Ui type to delete it, and the header only
// declares that type.
ConsumerOffsetResetDialogView::~ConsumerOffsetResetDialogView() = default;

// An empty topic, as with a group that has no partitions, leaves the list as it is; a topic the
// view model does not know empties it.
void ConsumerOffsetResetDialogView::topicChosen()
{
    const QString topic = m_viewModel->topic();
    if (topic.isEmpty())
        return;
    m_partitionsCheckComboBox->setItems(
        m_viewModel->getPartitionsForTopic(topic).value_or(QList<ConsumerOffsetResetDialogViewModel::Entry>()));
}

// Runs inside setGroup(), before the view model replaces a topic that has vanished. In that case
// findText() gives -1, no entries are found and the method returns early; the topic change that
// follows fills the partitions through topicChosen().
void ConsumerOffsetResetDialogView::groupChanged()
{
    {
        // Clearing and refilling a combo box changes its current index; unblocked, the binding
        // could take that for the user's choice of another topic.
        const QSignalBlocker blocker(m_topicComboBox);
        QStringList shown;
        for (int i = 0; i < m_topicComboBox->count(); ++i)
            shown << m_topicComboBox->itemText(i);
        // The comparison covers order as well as content, so the box is refilled only when the
        // list really differs.
        if (shown != m_viewModel->topics()) {
            m_topicComboBox->clear();
            m_topicComboBox->addItems(m_viewModel->topics());
        }
        m_topicComboBox->setCurrentIndex(m_topicComboBox->findText(m_viewModel->topic()));
    }
    const auto entries = m_viewModel->getPartitionsForTopic(m_viewModel->topic());
    if (!entries)
        return;
    // Checks are remembered by partition number, because setItems() replaces the entries. With 0
    // and 2 checked and a new list of 0, 1 and 3, only 0 is checked again.
    QSet<int> checked;
    for (const auto& entry : m_partitionsCheckComboBox->checkedItems()) {
        if (entry.getPartition())
            checked << *entry.getPartition();
    }
    {
        // Blocked so that the offset rows are not rebuilt for each restored check; the call after
        // this block rebuilds them once.
        const QSignalBlocker blocker(m_partitionsCheckComboBox);
        m_partitionsCheckComboBox->setItems(*entries);
        for (qsizetype i = 0; i < entries->size(); ++i) {
            const auto partition = entries->at(i).getPartition();
            if (partition && checked.contains(*partition))
                m_partitionsCheckComboBox->setChecked(int(i), true);
        }
    }
    // Also needed when the checks are unchanged: the view model must get the new entries, and the
    // rows the new committed offsets.
    partitionsChanged();
}

// With nothing checked the view model gets an empty selection, yet a row is shown for every
// partition. Of partitions 0 to 2, checking 1 leaves one row and unchecking it brings back three.
void ConsumerOffsetResetDialogView::partitionsChanged()
{
    const auto checked = m_partitionsCheckComboBox->checkedItems();
    m_viewModel->setSelectedPartitions(checked);
    setOffsetTextFields(checked.isEmpty() ? m_partitionsCheckComboBox->items() : checked);
}

// EARLIEST and LATEST need no further input, so both grids are hidden for them.
void ConsumerOffsetResetDialogView::typeChosen()
{
    const Type type = m_viewModel->selectedTweakType();
    m_offsetGrid->setVisible(type == Type::OFFSET);
    m_timestampGrid->setVisible(type == Type::TIMESTAMP);
}

void ConsumerOffsetResetDialogView::setOffsetTextFields(const QList<ConsumerOffsetResetDialogViewModel::Entry>& entries)
{
    // takeAt() hands over the layout item but does not delete its widget, so each is disposed of
    // separately. It returns null once the layout is empty, which ends the loop.
    while (QLayoutItem* item = m_offsetLayout->takeAt(0)) {
        // Hidden at once, so that only the new rows show until the old ones are gone.
        if (QWidget* widget = item->widget()) {
            widget->hide();
            widget->deleteLater();
        }
        delete item;
    }
    // The stored readers point at the old line edits. They are dropped here, before the deferred
    // deletion destroys those fields, so that none is called on a deleted one.
    m_viewModel->clearOffsets();
    int row = 0;
    for (const auto& entry : entries) {
        // An entry without a partition number gets no row; row advances only for rows that are
        // added, so the grid has no gaps.
        if (!entry.getPartition())
            continue;
        const int partition = *entry.getPartition();
        auto* label = new QLabel(QStringLiteral("Partition #%1 Offset").arg(partition), m_offsetGrid);
        auto* field = new widgets::controls::InfoTextField(m_offsetGrid);
        field->setObjectName(QStringLiteral("offsetField%1").arg(partition));
        QLineEdit* edit = field->getTextField();
        // The field starts from the group's committed offset, so that a partition the
        // user leaves alone keeps it; one without a committed offset starts empty.
        const std::optional<qint64> committed = entry.getCurrentOffset();
        const QString start = committed ? QString::number(*committed) : QString();
        edit->setText(start);
        edit->setPlaceholderText(start);
        edit->setValidator(widgets::controls::helpers::ControlHelper::getNumberTextFormatter(
            std::numeric_limits<qint64>::min(), std::numeric_limits<qint64>::max(), edit));
        // For a committed offset of 120 and an end offset of 150 this ends in "120/150", without a
        // commit in "null/150".
        field->withContentForInfoPopOver(QStringLiteral("Current/latest at dialog open: ")
            + numberOrNull(entry.getCurrentOffset()) + u'/' + numberOrNull(entry.getEndOffset()));
        // The edit is sender and context alike, so the connection ends with the field. The start
        // text is captured by value because it is local to this pass of the loop.
        connect(edit, &QLineEdit::editingFinished, edit, [edit, start] {
            if (edit->text().isEmpty())
                edit->setText(start);
        });
        // The committed offset goes along as the value to compare with: a field still showing 120
        // for a commit of 120 counts as unchanged. The reader is called later, so it returns the
        // text as it is then.
        m_viewModel->addOffset(partition, committed, [edit] { return edit->text(); });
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
