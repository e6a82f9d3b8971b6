/*
 * Builds the produce dialog around its view model and keeps the two in step. The constructor fills
 * the generated form, connects the list and result signals, binds each input control to a named
 * view model property, and last asks for the serializer lists. Header rows are the exception to
 * the binding: each row hands the view model two functions that read its fields at send time, so
 * the row widgets and the view model's header list must grow and shrink together. A send goes to
 * the view model, and its result comes back through a signal that refills the result grid.
 */
#include "gui/panels/messages/TopicProduceMessageDialogView.h"

#include "common/localization/Localization.h"
#include "gui/icon/OrvantaIconView.h"
#include "gui/icon/OrvantaIcons.h"
#include "gui/panels/messages/MessagesPanel.h"
#include "gui/util/SerdeBox.h"
#include "preferences/OrvantaPreferences.h"
#include "preferences/WorkspacePreferences.h"
#include "ui_TopicProduceMessageDialog.h"
#include "widgets/binding/PropertyBinder.h"
#include "widgets/controls/InfoCheckBoxField.h"
#include "widgets/controls/InfoComboBox.h"
#include "widgets/controls/SearchTextBar.h"
#include "widgets/controls/codearea/CodeAreaUtil.h"
#include "widgets/controls/grid/KeyValueGridPane.h"
#include "widgets/controls/helpers/ObservedValue.h"
#include "widgets/icon/LabelIcon.h"

#include <QtCore/QLocale>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QDialogButtonBox>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPlainTextEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QTabWidget>

namespace orvanta::gui::panels::messages {

using common::localization::Localization;
using widgets::controls::InfoCheckBoxField;
using widgets::controls::InfoComboBox;

// The cluster and topic are copied rather than moved into the view model, because the constructor
// still reads them: the base class takes the cluster and the body shows the topic's name. The view
// model has the dialog as its QObject parent, so it is deleted with it.
TopicProduceMessageDialogView::TopicProduceMessageDialogView(
    const Services& services, model::cluster::ClusterContext cluster, pt::model::InternalTopic topic, QWidget* parent)
    : util::ClosableClusterDialog(cluster, parent)
    , m_viewModel(new TopicProduceMessageDialogViewModel(
          services, cluster, topic, async::TaskRunner(services, async::Mask::OwnWindow, this), this))
    , m_ui(std::make_unique<Ui::TopicProduceMessageDialog>())
{
    // This must run before anything else touches m_ui, because it creates the widgets that the
    // pointers below are taken from.
    m_ui->setupUi(this);
    setObjectName(QStringLiteral("topicProduceMessageDialog"));
    setWindowTitle(Localization::lang("Produce Message"));

    widgets::icon::LabelIcon::set(m_ui->descriptionIcon, icon::OrvantaIcons::TOPIC_PRODUCE_MESSAGE.toIcon(), 24);
    m_ui->descriptionLabel->setText(Localization::lang("You can produce one or more messages from this dialog."));
    m_ui->topicTitle->setText(Localization::lang("Topic:"));
    m_ui->topicName->setText(topic.getName());
    m_ui->partitionTitle->setText(Localization::lang("Partition:"));
    m_ui->keySerdeTitle->setText(Localization::lang("Key serializer:"));
    m_ui->valueSerdeTitle->setText(Localization::lang("Value serializer:"));

    m_partitionDropdown = m_ui->partitionDropdown;
    // The items must keep the order of the view model's partition list, since partitionIndex is a
    // position in that list and not a partition number. For a topic with partitions 0 and 1 the
    // items are Auto, 0, 1, so position 2 means partition 1. The entry without a partition, and
    // one with a negative number, both read "Auto".
    for (const auto& partition : m_viewModel->partitions())
        m_partitionDropdown->getComboBox()->addItem(partition && partition->getPartition() >= 0
                ? QString::number(partition->getPartition())
                : QStringLiteral("Auto"));
    // With no item picked the box shows its placeholder, which reads the same as the first item.
    // Both states send without a fixed partition: takeSend() finds no partition at position -1 or
    // at position 0.
    m_partitionDropdown->getComboBox()->setCurrentIndex(-1);
    m_partitionDropdown->getComboBox()->setPlaceholderText(QStringLiteral("Auto"));
    const QString serdeHelp = Localization::lang(
        "The serializer is responsible for converting input (e.g., an integer or string) into a suitable byte array, "
        "whether that array represents a number or string or binary Avro message, etc.");
    m_keySerdeDropdown = m_ui->keySerdeDropdown;
    m_keySerdeDropdown->withContentForInfoPopOver(serdeHelp);
    m_valueSerdeDropdown = m_ui->valueSerdeDropdown;
    m_valueSerdeDropdown->withContentForInfoPopOver(serdeHelp);
    for (InfoComboBox* box : { m_partitionDropdown, m_keySerdeDropdown, m_valueSerdeDropdown })
        box->getComboBox()->setMinimumWidth(220);

    m_tabs = m_ui->topicMessagesLowerTabPane;
    m_tabs->setTabText(0, Localization::lang("Key"));
    m_tabs->setTabText(1, Localization::lang("Message"));
    m_tabs->setTabText(2, Localization::lang("Headers"));
    const QString nullHelp = Localization::lang(
        "Use this to truly send a null. A null is not the same as empty (i.e., an empty 0-length byte array).");
    // Sets up one null check box with its editor and search bar, and returns the editor so that it
    // can be bound later. The key and message tabs share it and differ only in texts, panes and
    // object names.
    const auto editorTab = [&nullHelp](InfoCheckBoxField* nullBox, const QString& nullText,
                               widgets::controls::SearchTextBar* search, QWidget* pane, const QString& editorName) {
        nullBox->setText(nullText);
        nullBox->withContentForInfoPopOver(nullHelp);
        QPlainTextEdit* editor
            = widgets::controls::codearea::CodeAreaUtil::addJsonCodeAreaInPane(pane, QString(), true);
        editor->setObjectName(editorName);
        search->setCodeArea(editor);
        // Ticking the box only disables the editor; its text stays and is back in use when the box
        // is cleared. The connection is made before the check box is bound below, so a value set
        // through the binding also reaches the editor.
        connect(nullBox->getCheckBox(), &QCheckBox::toggled, editor, &QWidget::setDisabled);
        return editor;
    };
    m_sendNullKeyCheckbox = m_ui->sendNullKeyCheckbox;
    m_keyCodeArea = editorTab(m_sendNullKeyCheckbox, Localization::lang("Send null key"), m_ui->keySearchBar,
        m_ui->keyEditorPane, QStringLiteral("keyMessageCodeArea"));
    m_sendNullMessageCheckbox = m_ui->sendNullMessageCheckbox;
    m_messageCodeArea = editorTab(m_sendNullMessageCheckbox, Localization::lang("Send null message"),
        m_ui->messageSearchBar, m_ui->messageEditorPane, QStringLiteral("messageMessageCodeArea"));

    m_headersGrid = m_ui->headersGrid;
    m_ui->headerKeyTitle->setText(Localization::lang("Header key"));
    m_ui->headerValueTitle->setText(Localization::lang("Header value"));
    QPushButton* add = m_ui->addOtherProperty;
    add->setText(Localization::lang("Add header"));

    m_sentMessage = m_ui->sentMessage;
    m_sentMessageGridPane = m_ui->sentMessageGridPane;
    m_produceMsgBtn = new QPushButton(Localization::lang("Produce message"), this);
    m_produceMsgBtn->setObjectName(QStringLiteral("produceMsgBtn"));
    new icon::OrvantaIconView(icon::OrvantaIcons::TOPIC_PRODUCE_MESSAGE, m_produceMsgBtn);
    // A push button in a QDialog is auto-default unless told otherwise, and Enter pressed in a
    // header field could then send the message.
    m_produceMsgBtn->setAutoDefault(false);
    QDialogButtonBox* buttons = m_ui->buttonBox;
    // A button with the action role triggers neither accepted nor rejected, so a click on it
    // leaves the dialog open for the next message.
    buttons->addButton(m_produceMsgBtn, QDialogButtonBox::ActionRole);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    // The form follows the model's properties and writes the user's edits
    // back; a serializer box is filled with its list before it shows the choice.
    TopicProduceMessageDialogViewModel* vm = m_viewModel;
    // The view model announces a new list before it announces the choice, so these handlers refill
    // the box first and the binding then finds the chosen name among its items.
    connect(vm, &TopicProduceMessageDialogViewModel::keySerdesChanged, this,
        [this, vm] { fillSerdes(m_keySerdeDropdown->getComboBox(), vm->keySerdes(), true); });
    connect(vm, &TopicProduceMessageDialogViewModel::valueSerdesChanged, this,
        [this, vm] { fillSerdes(m_valueSerdeDropdown->getComboBox(), vm->valueSerdes(), false); });
    // The properties are looked up by name at run time, so renaming one in the view model needs
    // the same change here and the compiler will not point it out. The partition box already has
    // its items at this point, which lets a position be shown as soon as it is bound.
    for (const auto& [control, property] :
        std::initializer_list<std::pair<QWidget*, const char*>> {
            { m_partitionDropdown->getComboBox(), "partitionIndex" }, { m_keySerdeDropdown->getComboBox(), "keySerde" },
            { m_valueSerdeDropdown->getComboBox(), "valueSerde" }, { m_keyCodeArea, "key" },
            { m_messageCodeArea, "message" }, { m_sendNullKeyCheckbox->getCheckBox(), "sendNullKey" },
            { m_sendNullMessageCheckbox->getCheckBox(), "sendNullMessage" } }) {
        widgets::binding::PropertyBinder::bind(control, vm, property);
    }
    connect(vm, &TopicProduceMessageDialogViewModel::sentMessageResultChanged, this,
        &TopicProduceMessageDialogView::showResult);
    connect(add, &QPushButton::clicked, this, &TopicProduceMessageDialogView::addOtherProperty);
    connect(m_produceMsgBtn, &QPushButton::clicked, this, &TopicProduceMessageDialogView::sendMessage);

    // Without a preferences service the fields are simply not tied to the "showAdvancedHints"
    // setting.
    if (preferences::OrvantaPreferences* prefs = services.getPreferencesService()) {
        const widgets::controls::helpers::ObservedValue hints(&prefs->getWorkspacePreferences(), "showAdvancedHints");
        for (widgets::controls::InfoFieldBase* field :
            std::initializer_list<widgets::controls::InfoFieldBase*> { m_sendNullMessageCheckbox, m_sendNullKeyCheckbox,
                m_valueSerdeDropdown, m_keySerdeDropdown, m_partitionDropdown })
            field->addShowInfoBoolean(hints);
    }
    // Comes last, so that the handlers and bindings above are in place when the lists arrive.
    m_viewModel->refreshSerdes();
}

// Defined here because the header only forward-declares the generated form class, and the
// unique_ptr needs the complete type to delete it.
TopicProduceMessageDialogView::~TopicProduceMessageDialogView() = default;

void TopicProduceMessageDialogView::fillSerdes(
    QComboBox* box, const QList<TopicProduceMessageDialogViewModel::Serde>& serdes, bool key)
{
    // The current choice is passed along with the list, as refilling a box loses what it had
    // selected.
    util::fillSerdeBox(box, serdes, key ? m_viewModel->selectedKeySerde() : m_viewModel->selectedValueSerde());
}

void TopicProduceMessageDialogView::addOtherProperty()
{
    // QGridLayout never lowers its row count, so after a removal the new row may leave an unused
    // grid row above it. It still lands below all other header rows, which keeps the grid in the
    // same order as the two lists.
    const int row = m_headersGrid->rowCount();
    auto* keyField = new QLineEdit(this);
    keyField->setPlaceholderText(Localization::lang("Header key"));
    keyField->setClearButtonEnabled(true);
    keyField->setObjectName(QStringLiteral("headerKey"));
    auto* valueField = new QLineEdit(this);
    valueField->setPlaceholderText(Localization::lang("Header value"));
    valueField->setClearButtonEnabled(true);
    valueField->setObjectName(QStringLiteral("headerValue"));
    auto* remove = new QPushButton(QStringLiteral("remove"), this);
    remove->setObjectName(QStringLiteral("removeHeader"));
    remove->setFlat(true);
    remove->setCursor(Qt::PointingHandCursor);
    m_headersGrid->addWidget(keyField, row, 0);
    m_headersGrid->addWidget(valueField, row, 1);
    m_headersGrid->addWidget(remove, row, 2);
    m_headerKeyFields << keyField;
    // The functions hold plain pointers to the fields and read them only when a message is sent,
    // so later edits are included. For the same reason the entry must leave the list when its row
    // goes, or a send would read deleted fields.
    m_viewModel->headersWrapperList().append(
        HeadersWrapper { [keyField] { return keyField->text(); }, [valueField] { return valueField->text(); } });
    connect(remove, &QPushButton::clicked, this, [this, keyField] { removeHeaderRow(keyField); });
}

// Finds the row by its key field, because positions shift as earlier rows are removed. A field
// that is no longer listed, as after a second click on a row already taken out, changes nothing.
void TopicProduceMessageDialogView::removeHeaderRow(QWidget* keyField)
{
    const qsizetype index = m_headerKeyFields.indexOf(keyField);
    if (index < 0)
        return;
    // Take the row's widgets out and move the later rows up by one.
    int gridRow = -1, column = 0, rowSpan = 0, columnSpan = 0;
    // The grid row is asked from the layout, not worked out from the list index: the two need not
    // match, since unused grid rows can lie between header rows.
    m_headersGrid->getItemPosition(m_headersGrid->indexOf(keyField), &gridRow, &column, &rowSpan, &columnSpan);
    // Collects the removed row as the first entry and every later row after it. Cells without an
    // item are kept as null so that the column positions hold.
    QList<QList<QWidget*>> below;
    for (int r = gridRow; r < m_headersGrid->rowCount(); ++r) {
        QList<QWidget*> cells;
        for (int c = 0; c < 3; ++c) {
            QLayoutItem* item = m_headersGrid->itemAtPosition(r, c);
            cells << (item ? item->widget() : nullptr);
        }
        below << cells;
    }
    // All cells leave the layout before any is put back, otherwise a grid position could hold two
    // widgets for a while. removeWidget() does not delete or hide them.
    for (const QList<QWidget*>& cells : below) {
        for (QWidget* cell : cells) {
            if (cell)
                m_headersGrid->removeWidget(cell);
        }
    }
    // Deletion is deferred because this runs inside the clicked signal of the row's own remove
    // button, which must outlive the handler.
    for (QWidget* cell : below.takeFirst()) {
        if (cell)
            cell->deleteLater();
    }
    // The removed row is gone from the collection, so entry 0 takes its place. With headers in
    // grid rows 1, 2 and 3, removing row 2 leaves one entry, which moves from row 3 to row 2.
    for (qsizetype i = 0; i < below.size(); ++i) {
        for (int c = 0; c < 3; ++c) {
            if (below[i][c])
                m_headersGrid->addWidget(below[i][c], gridRow + int(i), c);
        }
    }
    // Both lists hold one entry per row in the same order, so one index serves both.
    m_headerKeyFields.removeAt(index);
    m_viewModel->headersWrapperList().removeAt(index);
}

void TopicProduceMessageDialogView::sendMessage()
{
    m_viewModel->sendMessage();
}

// Runs on each result signal. The view model sets a result only when a send succeeds, so after a
// failed one the previous record stays on view.
void TopicProduceMessageDialogView::showResult()
{
    const auto& result = m_viewModel->sentMessageResult();
    m_sentMessageGridPane->clear();
    if (!result) {
        m_sentMessage->clear();
        return;
    }
    // This is the local time at which the result is shown, always in US English form such as
    // "3:07:09 PM" whatever the system locale. The Timestamp row below is the record's own raw
    // number.
    m_sentMessage->setText(QStringLiteral("Message sent at ")
        + QLocale(QLocale::English, QLocale::UnitedStates)
              .toString(QDateTime::currentDateTime(), QStringLiteral("MMM d, yyyy, h:mm:ss AP")));
    m_sentMessageGridPane->add(QStringLiteral("Partition"), QString::number(result->partition));
    m_sentMessageGridPane->add(QStringLiteral("Offset"), QString::number(result->offset));
    m_sentMessageGridPane->add(QStringLiteral("Serialized key size"), QString::number(result->serializedKeySize));
    m_sentMessageGridPane->add(QStringLiteral("Serialized message size"), QString::number(result->serializedValueSize));
    m_sentMessageGridPane->add(QStringLiteral("Timestamp"), QString::number(result->timestamp));
}

} // namespace orvanta::gui::panels::messages
