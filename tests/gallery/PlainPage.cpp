// A page of standard Qt controls, so every theme shows how plain widgets look.

#include "GalleryRegistry.h"

#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QFormLayout>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QTableWidget>
#include <QtWidgets/QVBoxLayout>

namespace {

// Fills one page with stock Qt widgets: a small form in a group box, a table and a default button.
// No widget gets a style class, so the picture shows what a theme does to the bare widget types.
// The registration at the end hands the function to the gallery, which calls it again for each
// theme.
QWidget* makePlainControls()
{
    auto* page = new QWidget;
    auto* layout = new QVBoxLayout(page);
    auto* group = new QGroupBox(QStringLiteral("Connection"));
    auto* form = new QFormLayout(group);
    form->addRow(QStringLiteral("Name"), new QLineEdit(QStringLiteral("local")));
    auto* protocol = new QComboBox;
    protocol->addItems({ QStringLiteral("PLAINTEXT"), QStringLiteral("SASL_SSL") });
    form->addRow(QStringLiteral("Security"), protocol);
    form->addRow(QString(), new QCheckBox(QStringLiteral("Read only")));
    layout->addWidget(group);
    auto* table = new QTableWidget(4, 3);
    table->setHorizontalHeaderLabels({ QStringLiteral("Partition"), QStringLiteral("Offset"), QStringLiteral("Key") });
    for (int row = 0; row < 4; ++row) {
        for (int column = 0; column < 3; ++column) {
            // The number encodes the position, so row 2, column 1 shows 21. The table takes
            // ownership of the item.
            table->setItem(row, column, new QTableWidgetItem(QString::number(row * 10 + column)));
        }
    }
    layout->addWidget(table);
    auto* ok = new QPushButton(QStringLiteral("Save"));
    ok->setDefault(true);
    layout->addWidget(ok);
    // An explicit size keeps the gallery's main loop from shrinking the page with adjustSize().
    page->resize(520, 380);
    return page;
}

} // namespace

ORVANTA_GALLERY_PAGE("plain-controls", "Standard controls", makePlainControls);
