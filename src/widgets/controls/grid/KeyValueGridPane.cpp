#include "widgets/controls/grid/KeyValueGridPane.h"

#include "widgets/controls/grid/VeGridPaneUtil.h"

#include <QtWidgets/QGridLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QVBoxLayout>
#include <stdexcept>

namespace orvanta::widgets::controls::grid {

KeyValueGridPane::KeyValueGridPane(QWidget* parent)
    : QWidget(parent)
{
    auto* box = new QVBoxLayout(this);
    box->setContentsMargins(0, 0, 0, 0);
    auto* holder = new QWidget(this);
    m_grid = new QGridLayout(holder);
    m_grid->setContentsMargins(0, 0, 0, 0);
    m_grid->setHorizontalSpacing(10);
    m_grid->setVerticalSpacing(5);
    box->addWidget(holder);
    box->addStretch(1);
}

void KeyValueGridPane::add(const QString& label, const QString& value)
{
    if (value.isNull()) {
        throw std::invalid_argument("A key/value row needs a value");
    }
    const int row = VeGridPaneUtil::usedRowCount(m_grid);
    auto* labelText = new QLabel((label.isNull() ? QStringLiteral("null") : label) + QLatin1Char(':'));
    auto* valueText = new QLabel(value);
    // The texts show as they are, never as markup.
    labelText->setTextFormat(Qt::PlainText);
    valueText->setTextFormat(Qt::PlainText);
    m_grid->addWidget(labelText, row, 0);
    m_grid->addWidget(valueText, row, 1);
}

void KeyValueGridPane::clear()
{
    while (QLayoutItem* item = m_grid->takeAt(0)) {
        if (QWidget* widget = item->widget()) {
            widget->hide();
            widget->deleteLater();
        }
        delete item;
    }
}

} // namespace orvanta::widgets::controls::grid
