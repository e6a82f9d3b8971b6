/*
 * Builds a window that shows one schema record. All the work happens in the constructor, which
 * sets up the form, writes the record's values into it and joins the JSON editor to the search
 * bar; no later step refreshes them.
 */
#include "gui/panels/registry/SchemaWindowView.h"

#include "ui_SchemaWindow.h"
#include "widgets/controls/SearchTextBar.h"
#include "widgets/controls/codearea/CodeAreaUtil.h"
#include "widgets/controls/codearea/JSONCodeArea.h"

#include <QtWidgets/QDialogButtonBox>
#include <QtWidgets/QLabel>

namespace orvanta::gui::panels::registry {

SchemaWindowView::SchemaWindowView(const pt::sr::model::SubjectWithCompatibilityLevel& schema, QWidget* parent)
    : BaseDialog(parent)
    , m_ui(std::make_unique<Ui::SchemaWindow>())
{
    m_ui->setupUi(this);
    setModal(false);
    setWindowModality(Qt::NonModal);
    setAttribute(Qt::WA_DeleteOnClose);
    const auto& record = schema.schemaSubject;
    setWindowTitle(QStringLiteral("Subject: ") + record.getSubject().value_or(QStringLiteral("null")));

    m_ui->headerLayout->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    for (QLabel* title : { m_ui->schemaIdTitle, m_ui->versionTitle }) {
        QFont font = title->font();
        font.setBold(true);
        title->setFont(font);
    }
    // A missing id or version is shown as the word null, so an empty label never stands for absent
    // data.
    m_ui->schemaIdValue->setText(record.getId() ? QString::number(*record.getId()) : QStringLiteral("null"));
    m_ui->schemaVersionValue->setText(record.getVersion().value_or(QStringLiteral("null")));

    // The editor has to exist before the search bar can be given it. A record without schema text
    // gives an empty editor.
    auto* code = widgets::controls::codearea::CodeAreaUtil::addJsonCodeAreaInPane(
        m_ui->borderPane, record.getSchema().value_or(QString()), false);
    m_ui->searchBar->setCodeArea(code);

    // Buttons are added after the parts built here so that they come last in the focus order.
    m_ui->buttons->addButton(QDialogButtonBox::Close);
    // Close carries the reject role, so its click arrives as rejected; closing then also deletes
    // the window because of WA_DeleteOnClose.
    connect(m_ui->buttons, &QDialogButtonBox::rejected, this, &QDialog::close);
}

SchemaWindowView::~SchemaWindowView() = default;

} // namespace orvanta::gui::panels::registry
