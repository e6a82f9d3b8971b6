#include "gui/panels/registry/SchemaWindowView.h"

#include "common/localization/Localization.h"
#include "widgets/controls/SearchTextBar.h"
#include "widgets/controls/codearea/CodeAreaUtil.h"
#include "widgets/controls/codearea/JSONCodeArea.h"

#include <QtWidgets/QDialogButtonBox>
#include <QtWidgets/QFrame>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QVBoxLayout>

namespace orvanta::gui::panels::registry {

using common::localization::Localization;

SchemaWindowView::SchemaWindowView(const pt::sr::model::SubjectWithCompatibilityLevel& schema, QWidget* parent)
    : BaseDialog(parent)
{
    setObjectName(QStringLiteral("schemaWindow"));
    setModal(false);
    setWindowModality(Qt::NonModal);
    setAttribute(Qt::WA_DeleteOnClose);
    resize(600, 500);
    const auto& record = schema.schemaSubject;
    setWindowTitle(QStringLiteral("Subject: ") + record.getSubject().value_or(QStringLiteral("null")));

    auto* root = new QVBoxLayout(this);
    auto* header = new QWidget(this);
    header->setObjectName(QStringLiteral("keySchemaIdVersion"));
    header->setProperty("styleClass", QStringLiteral("message-top-bar info-section"));
    auto* headerLayout = new QHBoxLayout(header);
    headerLayout->setSpacing(5);
    headerLayout->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    auto bold = [header](const QString& text) {
        auto* label = new QLabel(text, header);
        label->setProperty("styleClass", QStringLiteral("bold"));
        QFont font = label->font();
        font.setBold(true);
        label->setFont(font);
        return label;
    };
    headerLayout->addWidget(bold(Localization::lang(QStringLiteral("Schema ID:"))));
    auto* id = new QLabel(record.getId() ? QString::number(*record.getId()) : QStringLiteral("null"), header);
    id->setObjectName(QStringLiteral("schemaIdValue"));
    headerLayout->addWidget(id);
    auto* separator = new QFrame(header);
    separator->setFrameShape(QFrame::VLine);
    headerLayout->addWidget(separator);
    headerLayout->addWidget(bold(Localization::lang(QStringLiteral("Version:"))));
    auto* version = new QLabel(record.getVersion().value_or(QStringLiteral("null")), header);
    version->setObjectName(QStringLiteral("schemaVersionValue"));
    headerLayout->addWidget(version);
    headerLayout->addStretch(1);
    auto* search = new widgets::controls::SearchTextBar(header);
    headerLayout->addWidget(search);
    root->addWidget(header);

    auto* pane = new QWidget(this);
    pane->setObjectName(QStringLiteral("borderPane"));
    auto* code = widgets::controls::codearea::CodeAreaUtil::addJsonCodeAreaInPane(
        pane, record.getSchema().value_or(QString()), false);
    search->setCodeArea(code);
    root->addWidget(pane, 1);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close, this);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::close);
    root->addWidget(buttons);
}

} // namespace orvanta::gui::panels::registry
