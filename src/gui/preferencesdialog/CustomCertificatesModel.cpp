#include "gui/preferencesdialog/CustomCertificatesModel.h"

#include "common/localization/Localization.h"
#include "gui/icon/OrvantaIcons.h"

#include <QtCore/QLocale>

namespace orvanta::gui::preferencesdialog {

using common::localization::Localization;
using widgets::controls::table::ColumnDefinition;
using Row = CustomCertificateRow;

widgets::controls::table::TableColumnType columnType(CertificateColumn column)
{
    switch (column) {
    case SERIAL_NUMBER:
        return { QStringLiteral("certSerialNumber"), Localization::lang("Serial number") };
    case ISSUER:
        return { QStringLiteral("certIssuer"), Localization::lang("Issuer") };
    case VALID_FROM:
        return { QStringLiteral("certValidFrom"), Localization::lang("Valid from") };
    case VALID_TO:
        return { QStringLiteral("certValidTo"), Localization::lang("Valid to") };
    case SIGNATURE_ALGORITHM:
        return { QStringLiteral("certSignatureAlgorithm"), Localization::lang("Signature algorithm") };
    case VERSION:
        return { QStringLiteral("certVersion"), Localization::lang("Version") };
    default:
        return { QStringLiteral("actionsColumn"), QString() };
    }
}

CustomCertificatesModel::CustomCertificatesModel(std::function<void(const QString& thumbprint)> remove, QObject* parent)
    : ColumnTableModel([remove](const ColumnModel& model) { return createColumn(model, remove); }, parent)
    , m_list(std::make_shared<Rows>())
{
    setSource(m_list);
}

void CustomCertificatesModel::setRows(const QList<CustomCertificateRow>& rows)
{
    m_list->setAll(rows);
}

void CustomCertificatesModel::append(const CustomCertificateRow& row)
{
    m_list->append(row);
}

void CustomCertificatesModel::removeThumbprint(const QString& thumbprint)
{
    const QList<CustomCertificateRow> all = m_list->items();
    for (qsizetype i = all.size() - 1; i >= 0; --i) {
        if (all.at(i).certificate.getSHA256Thumbprint() == thumbprint)
            m_list->removeAt(i);
    }
}

QString CustomCertificatesModel::formatDate(const QDate& date)
{
    return QLocale().toString(date, QStringLiteral("dd-MMM-yyyy"));
}

ColumnDefinition<Row> CustomCertificatesModel::createColumn(
    const ColumnModel& model, const std::function<void(const QString& thumbprint)>& remove)
{
    ColumnDefinition<Row> definition;
    const auto text = [](std::function<QString(const Row&)> shown) {
        ColumnDefinition<Row> column;
        column.value = [shown](const Row& row) { return QVariant(shown(row)); };
        column.text = shown;
        // The whole text, for a column narrowed below it.
        column.tooltip = shown;
        return column;
    };
    switch (model.getType()) {
    case SERIAL_NUMBER:
        return text([](const Row& row) { return row.certificate.getSerialNumber(); });
    case ISSUER:
        return text([](const Row& row) { return row.certificate.getIssuer(); });
    case VALID_FROM:
        definition = text([](const Row& row) { return formatDate(row.certificate.getValidFrom()); });
        definition.value = [](const Row& row) { return QVariant(row.certificate.getValidFrom()); };
        return definition;
    case VALID_TO:
        definition = text([](const Row& row) { return formatDate(row.certificate.getValidTo()); });
        definition.value = [](const Row& row) { return QVariant(row.certificate.getValidTo()); };
        return definition;
    case SIGNATURE_ALGORITHM:
        return text([](const Row& row) { return row.certificate.getSignatureAlgorithm(); });
    case VERSION:
        definition = text([](const Row& row) { return QStringLiteral("V%1").arg(row.certificate.getVersion()); });
        definition.value = [](const Row& row) { return QVariant(row.certificate.getVersion()); };
        return definition;
    default:
        // The value is the row's thumbprint; the cell shows only the icon.
        definition.value = [](const Row& row) { return QVariant(row.certificate.getSHA256Thumbprint()); };
        definition.text = [](const Row&) { return QString(); };
        definition.tooltip = [](const Row&) { return Localization::lang("Remove"); };
        definition.graphic = [](const Row&) { return icon::OrvantaIcons::DELETE.toIcon(); };
        definition.onClicked = [remove](const Row& row) {
            if (remove)
                remove(row.certificate.getSHA256Thumbprint());
        };
        return definition;
    }
}

} // namespace orvanta::gui::preferencesdialog
