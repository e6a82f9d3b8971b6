#pragma once

#include <QtWidgets/QGridLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QVBoxLayout>
#include <QtWidgets/QWidget>

namespace orvanta::gui::preferencesdialog {

// The common frame of a preferences tab: a title, then a form grid whose
// first column takes 30 % of the width.
struct TabLayout
{
    static QLabel* title(const QString& text, QWidget* parent)
    {
        auto* label = new QLabel(text, parent);
        label->setProperty("styleClass", QStringLiteral("title-header"));
        QFont font = label->font();
        font.setPointSizeF(font.pointSizeF() * 1.4);
        font.setBold(true);
        label->setFont(font);
        return label;
    }
    static QLabel* section(const QString& text, QWidget* parent)
    {
        auto* label = new QLabel(text, parent);
        label->setProperty("styleClass", QStringLiteral("sectionHeader"));
        QFont font = label->font();
        font.setBold(true);
        label->setFont(font);
        return label;
    }
    static QGridLayout* grid(QVBoxLayout* into, int verticalGap)
    {
        auto* grid = new QGridLayout();
        grid->setHorizontalSpacing(10);
        grid->setVerticalSpacing(verticalGap);
        grid->setColumnStretch(0, 3);
        grid->setColumnStretch(1, 7);
        into->addLayout(grid);
        return grid;
    }
};

} // namespace orvanta::gui::preferencesdialog
