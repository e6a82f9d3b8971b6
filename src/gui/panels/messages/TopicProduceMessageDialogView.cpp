#include "gui/panels/messages/TopicProduceMessageDialogView.h"

#include "common/localization/Localization.h"
#include "gui/icon/OrvantaIcons.h"
#include "gui/util/SerdeBox.h"
#include "logic/injector/CoreServices.h"
#include "preferences/OrvantaPreferences.h"
#include "preferences/WorkspacePreferences.h"
#include "widgets/controls/InfoCheckBoxField.h"
#include "widgets/controls/InfoComboBox.h"
#include "widgets/controls/SearchTextBar.h"
#include "widgets/controls/codearea/CodeAreaUtil.h"
#include "widgets/controls/grid/KeyValueGridPane.h"
#include "widgets/controls/helpers/ObservedValue.h"

#include <QtCore/QLocale>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QDialogButtonBox>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPlainTextEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QScrollArea>
#include <QtWidgets/QTabWidget>
#include <QtWidgets/QVBoxLayout>

namespace orvanta::gui::panels::messages {

using common::localization::Localization;
using widgets::controls::InfoCheckBoxField;
using widgets::controls::InfoComboBox;

TopicProduceMessageDialogView::TopicProduceMessageDialogView(const logic::injector::CoreServices& services,
    model::cluster::ClusterContext cluster, pt::model::InternalTopic topic, QWidget* parent)
    : util::ClosableClusterDialog(cluster, parent)
    , m_viewModel(new TopicProduceMessageDialogViewModel(
          cluster, topic, async::TaskRunner(services, async::Mask::OwnWindow, this), this))
{
    setObjectName(QStringLiteral("topicProduceMessageDialog"));
    setModal(false);
    setWindowTitle(Localization::lang("Produce Message"));
    resize(600, 700);
    auto* root = new QVBoxLayout(this);

    auto* header = new QWidget(this);
    header->setProperty("styleClass", QStringLiteral("info-section"));
    auto* headerRow = new QHBoxLayout(header);
    headerRow->setContentsMargins(0, 0, 0, 0);
    auto* graphic = new QLabel(header);
    graphic->setPixmap(icon::OrvantaIcons::TOPIC_PRODUCE_MESSAGE.toIcon().pixmap(24, 24));
    headerRow->addWidget(graphic, 0, Qt::AlignTop);
    auto* description
        = new QLabel(Localization::lang("You can produce one or more messages from this dialog."), header);
    description->setObjectName(QStringLiteral("descriptionLabel"));
    description->setWordWrap(true);
    headerRow->addWidget(description, 1);
    root->addWidget(header);

    auto* form = new QGridLayout;
    form->setContentsMargins(20, 20, 20, 20);
    form->setHorizontalSpacing(10);
    form->setVerticalSpacing(10);
    form->addWidget(new QLabel(Localization::lang("Topic:")), 0, 0);
    auto* topicName = new QLabel(topic.getName(), this);
    topicName->setObjectName(QStringLiteral("topicName"));
    form->addWidget(topicName, 0, 1);
    form->addWidget(new QLabel(Localization::lang("Partition:")), 1, 0);
    m_partitionDropdown = new InfoComboBox(this);
    m_partitionDropdown->setObjectName(QStringLiteral("partitionDropdown"));
    m_partitionDropdown->withContentForInfoPopOver(QStringLiteral(
        "If a partition number is specified, that partition will be used when sending the record. If no partition is "
        "specified but a key is present, a partition will be chosen using a hash of the key. If neither key nor "
        "partition is present, a partition will be assigned in a round-robin fashion."));
    for (const auto& partition : m_viewModel->partitions())
        m_partitionDropdown->getComboBox()->addItem(partition && partition->getPartition() >= 0
                ? QString::number(partition->getPartition())
                : QStringLiteral("Auto"));
    m_partitionDropdown->getComboBox()->setCurrentIndex(-1);
    m_partitionDropdown->getComboBox()->setPlaceholderText(QStringLiteral("Auto"));
    form->addWidget(m_partitionDropdown, 1, 1);
    const QString serdeHelp = Localization::lang(
        "The serializer is responsible for converting input (e.g., an integer or string) into a suitable byte array, "
        "whether that array represents a number or string or binary Avro message, etc.");
    form->addWidget(new QLabel(Localization::lang("Key serializer:")), 2, 0);
    m_keySerdeDropdown = new InfoComboBox(this);
    m_keySerdeDropdown->setObjectName(QStringLiteral("keySerdeDropdown"));
    m_keySerdeDropdown->withContentForInfoPopOver(serdeHelp);
    form->addWidget(m_keySerdeDropdown, 2, 1);
    form->addWidget(new QLabel(Localization::lang("Value serializer:")), 3, 0);
    m_valueSerdeDropdown = new InfoComboBox(this);
    m_valueSerdeDropdown->setObjectName(QStringLiteral("valueSerdeDropdown"));
    m_valueSerdeDropdown->withContentForInfoPopOver(serdeHelp);
    form->addWidget(m_valueSerdeDropdown, 3, 1);
    for (InfoComboBox* box : { m_partitionDropdown, m_keySerdeDropdown, m_valueSerdeDropdown })
        box->getComboBox()->setMinimumWidth(220);
    form->setColumnStretch(2, 1);
    root->addLayout(form);

    m_tabs = new QTabWidget(this);
    m_tabs->setObjectName(QStringLiteral("topicMessagesLowerTabPane"));
    m_tabs->setMinimumHeight(70);
    const QString nullHelp = Localization::lang(
        "Use this to truly send a null. A null is not the same as empty (i.e., an empty 0-length byte array).");
    const auto editorTab = [&](InfoCheckBoxField*& nullBox, const QString& nullText, QPlainTextEdit*& editor,
                               const QString& editorName) {
        auto* tab = new QWidget;
        auto* layout = new QVBoxLayout(tab);
        layout->setContentsMargins(0, 0, 0, 0);
        auto* bar = new QHBoxLayout;
        bar->setContentsMargins(5, 5, 5, 5);
        bar->setSpacing(5);
        nullBox = new InfoCheckBoxField(nullText, tab);
        nullBox->withContentForInfoPopOver(nullHelp);
        bar->addWidget(nullBox);
        bar->addStretch(1);
        auto* search = new widgets::controls::SearchTextBar(tab);
        bar->addWidget(search);
        layout->addLayout(bar);
        auto* pane = new QWidget(tab);
        editor = widgets::controls::codearea::CodeAreaUtil::addJsonCodeAreaInPane(pane, QString(), true);
        editor->setObjectName(editorName);
        search->setCodeArea(editor);
        layout->addWidget(pane, 1);
        QPlainTextEdit* target = editor;
        connect(nullBox->getCheckBox(), &QCheckBox::toggled, target, &QWidget::setDisabled);
        return tab;
    };
    m_tabs->addTab(editorTab(m_sendNullKeyCheckbox, Localization::lang("Send null key"), m_keyCodeArea,
                       QStringLiteral("keyMessageCodeArea")),
        Localization::lang("Key"));
    m_tabs->addTab(editorTab(m_sendNullMessageCheckbox, Localization::lang("Send null message"), m_messageCodeArea,
                       QStringLiteral("messageMessageCodeArea")),
        Localization::lang("Message"));
    m_sendNullKeyCheckbox->setObjectName(QStringLiteral("sendNullKeyCheckbox"));
    m_sendNullMessageCheckbox->setObjectName(QStringLiteral("sendNullMessageCheckbox"));

    auto* headersTab = new QScrollArea;
    headersTab->setWidgetResizable(true);
    auto* headersBody = new QWidget;
    auto* headersLayout = new QVBoxLayout(headersBody);
    m_headersGrid = new QGridLayout;
    m_headersGrid->setContentsMargins(5, 5, 5, 5);
    m_headersGrid->setHorizontalSpacing(10);
    m_headersGrid->setVerticalSpacing(6);
    const auto bold = [](const QString& text) {
        auto* label = new QLabel(text);
        QFont font = label->font();
        font.setBold(true);
        label->setFont(font);
        return label;
    };
    m_headersGrid->addWidget(bold(Localization::lang("Header key")), 0, 0);
    m_headersGrid->addWidget(bold(Localization::lang("Header value")), 0, 1);
    m_headersGrid->setColumnStretch(0, 3);
    m_headersGrid->setColumnStretch(1, 6);
    headersLayout->addLayout(m_headersGrid);
    auto* add = new QPushButton(Localization::lang("Add header"), headersBody);
    add->setObjectName(QStringLiteral("addOtherProperty"));
    add->setFlat(true);
    add->setCursor(Qt::PointingHandCursor);
    headersLayout->addWidget(add, 0, Qt::AlignLeft);
    headersLayout->addStretch(1);
    headersTab->setWidget(headersBody);
    m_tabs->addTab(headersTab, Localization::lang("Headers"));
    m_tabs->setCurrentIndex(1);
    root->addWidget(m_tabs, 1);

    m_sentMessage = new QLabel(this);
    m_sentMessage->setObjectName(QStringLiteral("sentMessage"));
    m_sentMessage->setProperty("styleClass", QStringLiteral("title-4"));
    root->addWidget(m_sentMessage);
    m_sentMessageGridPane = new widgets::controls::grid::KeyValueGridPane(this);
    m_sentMessageGridPane->setObjectName(QStringLiteral("sentMessageGridPane"));
    root->addWidget(m_sentMessageGridPane);
    m_produceMsgBtn = new QPushButton(Localization::lang("Produce message"), this);
    m_produceMsgBtn->setObjectName(QStringLiteral("produceMsgBtn"));
    m_produceMsgBtn->setIcon(icon::OrvantaIcons::TOPIC_PRODUCE_MESSAGE.toIcon());
    m_produceMsgBtn->setAutoDefault(false);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close, this);
    buttons->addButton(m_produceMsgBtn, QDialogButtonBox::ActionRole);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    root->addWidget(buttons);

    // Bindings.
    TopicProduceMessageDialogViewModel* vm = m_viewModel;
    connect(m_partitionDropdown->getComboBox(), &QComboBox::currentIndexChanged, this,
        [vm](int index) { vm->setSelectedPartition(index < 0 ? std::nullopt : vm->partitions().value(index)); });
    connect(m_keySerdeDropdown->getComboBox(), &QComboBox::currentIndexChanged, this, [vm](int index) {
        vm->setSelectedKeySerde(index < 0 ? std::nullopt : std::optional(vm->keySerdes().value(index)));
    });
    connect(m_valueSerdeDropdown->getComboBox(), &QComboBox::currentIndexChanged, this, [vm](int index) {
        vm->setSelectedValueSerde(index < 0 ? std::nullopt : std::optional(vm->valueSerdes().value(index)));
    });
    connect(vm, &TopicProduceMessageDialogViewModel::keySerdesChanged, this,
        [this, vm] { fillSerdes(m_keySerdeDropdown->getComboBox(), vm->keySerdes(), true); });
    connect(vm, &TopicProduceMessageDialogViewModel::valueSerdesChanged, this,
        [this, vm] { fillSerdes(m_valueSerdeDropdown->getComboBox(), vm->valueSerdes(), false); });
    connect(
        m_keyCodeArea, &QPlainTextEdit::textChanged, this, [this, vm] { vm->setKey(m_keyCodeArea->toPlainText()); });
    connect(m_messageCodeArea, &QPlainTextEdit::textChanged, this,
        [this, vm] { vm->setMessage(m_messageCodeArea->toPlainText()); });
    connect(m_sendNullKeyCheckbox->getCheckBox(), &QCheckBox::toggled, this, [vm](bool on) { vm->setSendNullKey(on); });
    connect(m_sendNullMessageCheckbox->getCheckBox(), &QCheckBox::toggled, this,
        [vm](bool on) { vm->setSendNullMessage(on); });
    connect(vm, &TopicProduceMessageDialogViewModel::sentMessageResultChanged, this,
        &TopicProduceMessageDialogView::showResult);
    connect(add, &QPushButton::clicked, this, &TopicProduceMessageDialogView::addOtherProperty);
    connect(m_produceMsgBtn, &QPushButton::clicked, this, &TopicProduceMessageDialogView::sendMessage);

    if (preferences::OrvantaPreferences* prefs = services.getPreferencesService()) {
        const widgets::controls::helpers::ObservedValue hints(&prefs->getWorkspacePreferences(), "showAdvancedHints");
        for (widgets::controls::InfoFieldBase* field :
            std::initializer_list<widgets::controls::InfoFieldBase*> { m_sendNullMessageCheckbox, m_sendNullKeyCheckbox,
                m_valueSerdeDropdown, m_keySerdeDropdown, m_partitionDropdown })
            field->addShowInfoBoolean(hints);
    }
    m_viewModel->refreshSerdes();
}

void TopicProduceMessageDialogView::fillSerdes(
    QComboBox* box, const QList<TopicProduceMessageDialogViewModel::Serde>& serdes, bool key)
{
    util::fillSerdeBox(box, serdes, key ? m_viewModel->selectedKeySerde() : m_viewModel->selectedValueSerde());
}

void TopicProduceMessageDialogView::addOtherProperty()
{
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
    m_viewModel->headersWrapperList().append(
        HeadersWrapper { [keyField] { return keyField->text(); }, [valueField] { return valueField->text(); } });
    connect(remove, &QPushButton::clicked, this, [this, keyField] { removeHeaderRow(keyField); });
}

void TopicProduceMessageDialogView::removeHeaderRow(QWidget* keyField)
{
    const qsizetype index = m_headerKeyFields.indexOf(keyField);
    if (index < 0)
        return;
    // Take the row's widgets out and move the later rows up by one.
    int gridRow = -1, column = 0, rowSpan = 0, columnSpan = 0;
    m_headersGrid->getItemPosition(m_headersGrid->indexOf(keyField), &gridRow, &column, &rowSpan, &columnSpan);
    QList<QList<QWidget*>> below;
    for (int r = gridRow; r < m_headersGrid->rowCount(); ++r) {
        QList<QWidget*> cells;
        for (int c = 0; c < 3; ++c) {
            QLayoutItem* item = m_headersGrid->itemAtPosition(r, c);
            cells << (item ? item->widget() : nullptr);
        }
        below << cells;
    }
    for (const QList<QWidget*>& cells : below) {
        for (QWidget* cell : cells) {
            if (cell)
                m_headersGrid->removeWidget(cell);
        }
    }
    for (QWidget* cell : below.takeFirst()) {
        if (cell)
            cell->deleteLater();
    }
    for (qsizetype i = 0; i < below.size(); ++i) {
        for (int c = 0; c < 3; ++c) {
            if (below[i][c])
                m_headersGrid->addWidget(below[i][c], gridRow + int(i), c);
        }
    }
    m_headerKeyFields.removeAt(index);
    m_viewModel->headersWrapperList().removeAt(index);
}

void TopicProduceMessageDialogView::sendMessage()
{
    m_viewModel->sendMessage();
}

void TopicProduceMessageDialogView::showResult()
{
    const auto& result = m_viewModel->sentMessageResult();
    m_sentMessageGridPane->clear();
    if (!result) {
        m_sentMessage->clear();
        return;
    }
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
