#pragma once

#include <QtCore/QHash>
#include <QtCore/QObject>
#include <QtCore/QPointer>
#include <QtCore/QStringList>
#include <QtCore/QUrl>
#include <QtGui/QColor>

class QAbstractScrollArea;
class QApplication;
class QTableView;
class QWidget;

namespace orvanta::gui::theme {

// What a window's styling consists of: an ordered list of style sheet
// addresses, composed (palette evaluated, rules written as a Qt style sheet)
// and set on the application or on one window, and the font size of the
// window's root. The application scene also fills the application palette,
// so dialogs and pop-ups follow the sheet. GUI thread only.
class ThemeScene : public QObject
{
    Q_OBJECT

public:
    // The scene of the whole application; the font size goes to the root
    // widget (the main window) when there is one, else to the application.
    explicit ThemeScene(QApplication* application, QWidget* root = nullptr, QObject* parent = nullptr);
    // The scene of one window: sheets and font size go to the window only.
    explicit ThemeScene(QWidget* window, QObject* parent = nullptr);

    QList<QUrl> getStylesheets() const { return m_stylesheets; }
    // Replaces the whole list and applies it: each sheet is read again. When
    // a sheet after the first cannot be read or does not parse, the first one
    // is applied alone and a warning is logged; when the first fails too, the
    // styling stays as it was.
    void setStylesheets(const QList<QUrl>& stylesheets);

    int fontSize() const { return m_fontSize; }
    void setFontSize(int points);

    // The resolved palette of the applied sheets, by variable name ("-tw-accent").
    const QHash<QString, QColor>& palette() const { return m_palette; }
    // The composed Qt style sheet last applied.
    const QString& styleSheet() const { return m_styleSheet; }

Q_SIGNALS:
    void paletteChanged(const QHash<QString, QColor>& palette);

protected:
    // Gives widgets of the style class "card" their drop shadow whenever they
    // are polished, in the palette's "-tw-card-shadow" colour, and those of
    // "overlayed" an opacity of 0.95; sizes table rows at 4 em of the table's
    // font, again when the font changes; binds the glyph icons of buttons to
    // the button's palette and state; and marks the scroll bars of the view
    // under the pointer "hovered".
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    static void sizeCells(QTableView* table);
    static void makeTranslucent(QWidget* widget);
    static void markHovered(QAbstractScrollArea* area, bool hovered);
    void givePromptColor(QWidget* widget) const;
    bool compose(const QList<QUrl>& sheets, QString& styleSheet, QHash<QString, QColor>& palette, QString& error) const;
    void apply(const QString& styleSheet, const QHash<QString, QColor>& palette);
    int effectiveFontSize() const;
    void applyFont();

    QPointer<QApplication> m_application;
    QPointer<QWidget> m_root;
    QList<QUrl> m_stylesheets;
    QString m_styleSheet;
    QHash<QString, QColor> m_palette;
    int m_fontSize = 0;
};

} // namespace orvanta::gui::theme
