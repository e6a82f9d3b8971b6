#include "gui/preferencesdialog/CustomCertificatesModel.h"

#include "common/localization/Localization.h"
#include "gui/icon/OrvantaIcons.h"

#include <QtCore/QLocale>

namespace orvanta::gui::preferencesdialog {

using common::localization::Localization;

void CustomCertificatesModel::setRows(QList<CustomCertificateRow> rows)
{
    beginResetModel();
    m_rows = std::move(rows);
    endResetModel();
}

void CustomCertificatesModel::append(CustomCertificateRow row)
{
    beginInsertRows({}, int(m_rows.size()), int(m_rows.size()));
    m_rows.append(std::move(row));
    endInsertRows();
}

void CustomCertificatesModel::removeThumbprint(const QString& thumbprint)
{
    for (int i = int(m_rows.size()) - 1; i >= 0; --i) {
        if (m_rows[i].certificate.getSHA256Thumbprint() == thumbprint) {
            beginRemoveRows({}, i, i);
            m_rows.removeAt(i);
            endRemoveRows();
        }
    }
}

QString CustomCertificatesModel::formatDate(const QDate& date)
{
    return QLocale().toString(date, QStringLiteral("dd-MMM-yyyy"));
}

int CustomCertificatesModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(m_rows.size());
}

int CustomCertificatesModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : ColumnCount;
}

QVariant CustomCertificatesModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= m_rows.size())
        return {};
    const auto& certificate = m_rows.at(index.row()).certificate;
    if (role == RawValueRole) {
        switch (index.column()) {
        case VALID_FROM:
            return certificate.getValidFrom();
        case VALID_TO:
            return certificate.getValidTo();
        case VERSION:
            return certificate.getVersion();
        case ACTIONS:
            return certificate.getSHA256Thumbprint();
        default:
            return data(index, Qt::DisplayRole);
        }
    }
    if (role == Qt::DecorationRole)
        return index.column() == ACTIONS ? QVariant(icon::OrvantaIcons::DELETE.toIcon()) : QVariant();
    if (role != Qt::DisplayRole && role != Qt::ToolTipRole)
        return {};
    switch (index.column()) {
    case SERIAL_NUMBER:
        return certificate.getSerialNumber();
    case ISSUER:
        return certificate.getIssuer();
    case VALID_FROM:
        return formatDate(certificate.getValidFrom());
    case VALID_TO:
        return formatDate(certificate.getValidTo());
    case SIGNATURE_ALGORITHM:
        return certificate.getSignatureAlgorithm();
    case VERSION:
        return QStringLiteral("V%1").arg(certificate.getVersion());
    default:
        return role == Qt::ToolTipRole ? Localization::lang("Remove") : QVariant();
    }
}

QVariant CustomCertificatesModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    // The tooltip repeats the title, for a column narrowed below it.
    if (orientation != Qt::Horizontal || (role != Qt::DisplayRole && role != Qt::ToolTipRole))
        return {};
    switch (section) {
    case SERIAL_NUMBER:
        return Localization::lang("Serial number");
    case ISSUER:
        return Localization::lang("Issuer");
    case VALID_FROM:
        return Localization::lang("Valid from");
    case VALID_TO:
        return Localization::lang("Valid to");
    case SIGNATURE_ALGORITHM:
        return Localization::lang("Signature algorithm");
    case VERSION:
        return Localization::lang("Version");
    default:
        return QString();
    }
}

} // namespace orvanta::gui::preferencesdialog
