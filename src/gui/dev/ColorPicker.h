#pragma once

#include <QtGui/QColor>
#include <QtWidgets/QWidget>
#include <optional>

class QLineEdit;
class QToolButton;

namespace orvanta::gui::dev {

// A colour chooser: a square swatch button (style class "color-picker")
// that opens the colour dialog, beside the colour's text, which may also be
// typed: "0xrrggbbaa" as colourText() writes it, or any form QColor reads
// ("#rgb", "#rrggbb", "#aarrggbb", a colour name).
class ColorPicker : public QWidget
{
    Q_OBJECT

public:
    explicit ColorPicker(QWidget* parent = nullptr);

    // The colour of the text; none while the text names no colour.
    std::optional<QColor> color() const;
    void setColor(const QColor& color);
    QLineEdit* textField() const { return m_text; }
    QToolButton* swatchButton() const { return m_swatch; }

    // "0x" and red, green, blue and opacity as two lower-case hex digits each.
    static QString colourText(const QColor& color);
    static std::optional<QColor> parse(const QString& text);

private:
    void showSwatch();
    void choose();

    QToolButton* m_swatch;
    QLineEdit* m_text;
};

} // namespace orvanta::gui::dev
