#pragma once

#include "common/security/SSLCertificate.h"
#include "widgets/controls/table/ColumnTableModel.h"
#include "widgets/controls/table/TableColumnType.h"

#include <QtCore/QList>
#include <functional>

namespace orvanta::gui::preferencesdialog {

// One custom certificate of the trust store and the file it was added from
// since the last load ("" for one loaded from the store).
struct CustomCertificateRow
{
    common::security::SSLCertificate certificate;
    QString path;
};

// The columns of the certificate table, in display order; the last one holds
// each row's remove icon.
enum CertificateColumn {
    SERIAL_NUMBER,
    ISSUER,
    VALID_FROM,
    VALID_TO,
    SIGNATURE_ALGORITHM,
    VERSION,
    ACTIONS,
    ColumnCount
};

widgets::controls::table::TableColumnType columnType(CertificateColumn column);

// The rows of the certificate table: serial number, issuer, validity, signature
// algorithm, version ("V3") and the remove icon, a click on which hands the
// row's thumbprint to the remove function. The rows are those of certificates().
class CustomCertificatesModel
    : public widgets::controls::table::ColumnTableModel<CustomCertificateRow, CertificateColumn>
{
public:
    using enum CertificateColumn;
    using Rows = common::binding::ObservableList<CustomCertificateRow>;

    explicit CustomCertificatesModel(std::function<void(const QString& thumbprint)> remove, QObject* parent = nullptr);

    void setRows(const QList<CustomCertificateRow>& rows);
    void append(const CustomCertificateRow& row);
    void removeThumbprint(const QString& thumbprint);

    // "dd-MMM-yyyy" with the month's abbreviated name.
    static QString formatDate(const QDate& date);

    static widgets::controls::table::ColumnDefinition<CustomCertificateRow> createColumn(
        const ColumnModel& model, const std::function<void(const QString& thumbprint)>& remove);

private:
    std::shared_ptr<Rows> m_list;
};

} // namespace orvanta::gui::preferencesdialog
