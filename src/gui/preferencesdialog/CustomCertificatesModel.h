#pragma once

#include "common/security/SSLCertificate.h"

#include <QtCore/QAbstractTableModel>
#include <QtCore/QList>

namespace orvanta::gui::preferencesdialog {

// One custom certificate of the trust store and the file it was added from
// since the last load ("" for one loaded from the store).
struct CustomCertificateRow
{
    common::security::SSLCertificate certificate;
    QString path;
};

// The rows of the certificate table: serial number, issuer, validity, signature
// algorithm, version ("V3") and a column for the remove icon.
class CustomCertificatesModel : public QAbstractTableModel
{
    Q_OBJECT

public:
    enum Column { SERIAL_NUMBER, ISSUER, VALID_FROM, VALID_TO, SIGNATURE_ALGORITHM, VERSION, ACTIONS, ColumnCount };
    // The raw value of a cell: the date itself, the version as a number, the thumbprint for ACTIONS.
    static constexpr int RawValueRole = Qt::UserRole + 1;

    using QAbstractTableModel::QAbstractTableModel;

    void setRows(QList<CustomCertificateRow> rows);
    void append(CustomCertificateRow row);
    void removeThumbprint(const QString& thumbprint);
    const QList<CustomCertificateRow>& rows() const { return m_rows; }

    // "dd-MMM-yyyy" with the month's abbreviated name.
    static QString formatDate(const QDate& date);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

private:
    QList<CustomCertificateRow> m_rows;
};

} // namespace orvanta::gui::preferencesdialog
