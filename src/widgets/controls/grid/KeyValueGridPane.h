#pragma once

#include "common/localization/Localization.h"

#include <QtWidgets/QWidget>

class QGridLayout;

namespace orvanta::widgets::controls::grid {

// Label and value rows that show the outcome of an operation: column 0 holds
// "label:", column 1 the value; each add writes the next row.
class KeyValueGridPane : public QWidget
{
    Q_OBJECT

public:
    explicit KeyValueGridPane(QWidget* parent = nullptr);

    // An absent (null) label shows "null:"; the value must be present.
    void add(const QString& label, const QString& value);
    template <typename L, typename V> void add(const L& label, const V& value)
    {
        add(common::localization::detail::toText(label), common::localization::detail::toText(value));
    }
    // Removes every row; the next add writes row 0.
    void clear();

    QGridLayout* grid() const { return m_grid; }

private:
    QGridLayout* m_grid;
};

} // namespace orvanta::widgets::controls::grid
