/*
 * Turns a list of sheet addresses into one Qt style sheet and a colour palette and puts them on
 * the application or on a single window. setStylesheets() first has compose() read, evaluate and
 * probe the sheets without touching the visible widgets, and then apply() sets palette, sheet,
 * prompt colours and font. With an application, an event filter adds what the sheet cannot express
 * while widgets are polished or change. The filter and apply() share m_palette, and m_stylesheets
 * is kept so that a new font size can compose the same sheets again.
 */
#include "gui/theme/ThemeScene.h"

#include "common/logging/Logger.h"
#include "gui/theme/CssPreprocessor.h"
#include "gui/theme/StyleSheet.h"
#include "widgets/controls/codearea/CodeAreaColors.h"
#include "widgets/icon/GlyphIconEngine.h"

#include <QtCore/QThread>
#include <QtGui/QFontInfo>
#include <QtGui/QPalette>
#include <QtGui/QScreen>
#include <QtWidgets/QAbstractButton>
#include <QtWidgets/QAbstractScrollArea>
#include <QtWidgets/QApplication>
#include <QtWidgets/QGraphicsDropShadowEffect>
#include <QtWidgets/QGraphicsOpacityEffect>
#include <QtWidgets/QHeaderView>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPlainTextEdit>
#include <QtWidgets/QScrollBar>
#include <QtWidgets/QStyle>
#include <QtWidgets/QTableView>
#include <QtWidgets/QTextEdit>
#include <QtWidgets/QWidget>
#include <atomic>

namespace orvanta::gui::theme {

namespace {

// What the sheets give that a Qt style sheet cannot say: the opacity of
// "overlayed" buttons and the height of table cells, in em of the table's font.
constexpr qreal kOverlayedOpacity = 0.95;
constexpr int kTableCellEms = 4;

// Qt drops a whole style sheet it cannot parse; find out before applying it.
// The probe runs on the GUI thread; other threads' messages pass through.
std::atomic<QStringList*> g_parseWarnings { nullptr };
// The handler that was installed before the probe. Messages that are not parse warnings of the
// probe's thread go on to it, so logging continues meanwhile.
std::atomic<QtMessageHandler> g_previousHandler { nullptr };
std::atomic<Qt::HANDLE> g_probeThread { nullptr };

// Parse warnings of the probe are collected and not passed on, so a rejected sheet shows up as the
// error compose() reports and not as a stray Qt message.
void collectParseWarnings(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    QStringList* warnings = g_parseWarnings.load();
    if (warnings && QThread::currentThreadId() == g_probeThread.load() && type == QtWarningMsg
        && message.contains(QLatin1String("Could not parse")))
        warnings->append(message);
    else if (const QtMessageHandler previous = g_previousHandler.load())
        previous(type, context, message);
}

// Tries the sheet on a throwaway widget and takes any parse warning as a refusal. The message
// handler is global to the process, so it is exchanged just for the time of the probe.
bool qtAccepts(const QString& styleSheet)
{
    QStringList warnings;
    g_probeThread = QThread::currentThreadId();
    g_parseWarnings = &warnings;
    g_previousHandler = qInstallMessageHandler(collectParseWarnings);
    {
        QWidget probe;
        probe.setStyleSheet(styleSheet);
        // The probe is never shown and so would not be polished by itself. This call makes Qt work
        // through the sheet while the handler is in place.
        probe.ensurePolished();
    }
    qInstallMessageHandler(g_previousHandler);
    // The pointer refers to a local list, so it has to be cleared before this function returns.
    g_parseWarnings = nullptr;
    return warnings.isEmpty();
}

// Carries the sheet's variables over to Qt's palette roles, for drawing that goes by the palette
// and not by the style sheet. A variable the sheets leave out keeps the fallback's colour.
QPalette paletteOf(const QHash<QString, QColor>& colors, const QPalette& fallback)
{
    QPalette palette = fallback;
    const auto set = [&](QPalette::ColorRole role, const char* name) {
        const auto it = colors.constFind(QString::fromLatin1(name));
        if (it != colors.constEnd()) {
            palette.setColor(QPalette::Active, role, *it);
            palette.setColor(QPalette::Inactive, role, *it);
            palette.setColor(QPalette::Disabled, role, *it);
        }
    };
    set(QPalette::Window, "-fx-background");
    set(QPalette::WindowText, "-fx-text-background-color");
    set(QPalette::Base, "-fx-control-inner-background");
    set(QPalette::AlternateBase, "-tw-row-odd-background");
    set(QPalette::Text, "-fx-text-inner-color");
    set(QPalette::Button, "-fx-background");
    set(QPalette::ButtonText, "-fx-text-base-color");
    set(QPalette::BrightText, "-tw-white");
    set(QPalette::Highlight, "-tw-selected");
    set(QPalette::HighlightedText, "-tw-white");
    set(QPalette::ToolTipBase, "-tw-tooltip-bg");
    set(QPalette::ToolTipText, "-tw-tooltip-fg");
    set(QPalette::PlaceholderText, "-tw-prompt-text");
    set(QPalette::Link, "-tw-link");
    set(QPalette::LinkVisited, "-tw-link");
    set(QPalette::Mid, "-fx-outer-border");
    set(QPalette::Light, "-fx-hover-base");
    set(QPalette::Midlight, "-fx-body-color");
    set(QPalette::Dark, "-fx-pressed-base");
    set(QPalette::Shadow, "-tw-black");
    // Has to follow the calls above, because each of them writes the Disabled group as well and
    // would overwrite the disabled text colour.
    const auto disabled = colors.constFind(QStringLiteral("-tw-disabled-text"));
    if (disabled != colors.constEnd()) {
        for (QPalette::ColorRole role : { QPalette::WindowText, QPalette::Text, QPalette::ButtonText })
            palette.setColor(QPalette::Disabled, role, *disabled);
    }
    return palette;
}

} // namespace

void ThemeScene::givePromptColor(QWidget* widget) const
{
    // A style sheet colour gives placeholders the text colour at half
    // strength, too faint to read: once the sheet has polished the widget,
    // its placeholders take the palette's prompt colour.
    if (!qobject_cast<QLineEdit*>(widget) && !qobject_cast<QPlainTextEdit*>(widget)
        && !qobject_cast<QTextEdit*>(widget))
        return;
    const QColor prompt = m_palette.value(QStringLiteral("-tw-prompt-text"));
    // Leaves the widget alone when there is nothing to change, which spares it a needless palette
    // change. An invalid colour means the sheets define no prompt colour.
    if (!prompt.isValid() || widget->palette().color(QPalette::PlaceholderText) == prompt)
        return;
    QPalette own = widget->palette();
    for (const QPalette::ColorGroup group : { QPalette::Active, QPalette::Inactive, QPalette::Disabled })
        own.setColor(group, QPalette::PlaceholderText, prompt);
    widget->setPalette(own);
}

void ThemeScene::sizeCells(QTableView* table)
{
    // QFontInfo gives the size in pixels even when the font was set in points, where
    // QFont::pixelSize() would return -1. A font 12 pixels high gives rows of 48 pixels.
    table->verticalHeader()->setDefaultSectionSize(kTableCellEms * QFontInfo(table->font()).pixelSize());
}

void ThemeScene::makeTranslucent(QWidget* widget)
{
    // A widget has a single graphics effect, and setting another deletes the former. The test
    // keeps a repeated polish from replacing the effect with an equal one.
    if (qobject_cast<QGraphicsOpacityEffect*>(widget->graphicsEffect()))
        return;
    auto* effect = new QGraphicsOpacityEffect(widget);
    effect->setOpacity(kOverlayedOpacity);
    widget->setGraphicsEffect(effect);
}

void ThemeScene::markHovered(QAbstractScrollArea* area, bool hovered)
{
    for (QScrollBar* bar : { area->verticalScrollBar(), area->horizontalScrollBar() }) {
        // Bars already in the wanted state are skipped, as polishing them again has a cost.
        if (!bar || bar->property("hovered").toBool() == hovered)
            continue;
        // A style sheet rule that selects on a dynamic property is not evaluated again when the
        // property changes, so the bar has to be unpolished and polished for the new value to
        // show.
        bar->setProperty("hovered", hovered);
        bar->style()->unpolish(bar);
        bar->style()->polish(bar);
        bar->update();
    }
}

ThemeScene::ThemeScene(QApplication* application, QWidget* root, QObject* parent)
    : QObject(parent)
    , m_application(application)
    , m_root(root)
{
    // A filter on the application sees the events of all objects of the GUI thread, so widgets
    // created later are covered without registering them.
    if (m_application)
        m_application->installEventFilter(this);
}

ThemeScene::ThemeScene(QWidget* window, QObject* parent)
    : QObject(parent)
    , m_root(window)
{ }

// Just observes: every path returns false, so the widgets still receive their events.
bool ThemeScene::eventFilter(QObject* watched, QEvent* event)
{
    if (!watched->isWidgetType())
        return false;
    // Glyph icons of buttons take the button's colours: the tool bar's text
    // colour, white on checked and default buttons.
    if (auto* button = qobject_cast<QAbstractButton*>(watched)) {
        if (event->type() == QEvent::Polish)
            widgets::icon::GlyphIconEngine::bindTo(button);
        else if (event->type() == QEvent::ActionChanged)
            QMetaObject::invokeMethod(
                button, [button] { widgets::icon::GlyphIconEngine::bindTo(button); }, Qt::QueuedConnection);
    }
    // Scroll bars show in full while the pointer is over their view.
    if (event->type() == QEvent::Enter || event->type() == QEvent::Leave) {
        if (auto* area = qobject_cast<QAbstractScrollArea*>(watched))
            markHovered(area, event->type() == QEvent::Enter);
    }
    // Table rows follow the table's font, also when the user's size changes.
    if (event->type() == QEvent::FontChange || event->type() == QEvent::Polish) {
        if (auto* table = qobject_cast<QTableView*>(watched))
            sizeCells(table);
    }
    if (event->type() != QEvent::Polish)
        return false;
    if (qobject_cast<QLineEdit*>(watched) || qobject_cast<QPlainTextEdit*>(watched)
        || qobject_cast<QTextEdit*>(watched)) {
        // The filter runs before the widget itself handles the event, so the colour is set later
        // from the event loop. The queued call is tied to this scene and not to the widget, hence
        // the QPointer in case the widget is deleted first.
        QPointer<QWidget> widget = static_cast<QWidget*>(watched);
        QMetaObject::invokeMethod(
            this,
            [this, widget] {
                if (widget)
                    givePromptColor(widget);
            },
            Qt::QueuedConnection);
    }
    // The property is expected to be a string list. A widget without it gives an empty list, and a
    // single string counts as one class, so "card overlayed" in one string matches neither.
    const QStringList classes = watched->property("styleClass").toStringList();
    if (classes.contains(QLatin1String("overlayed")))
        makeTranslucent(static_cast<QWidget*>(watched));
    if (!classes.contains(QLatin1String("card")))
        return false;
    auto* widget = static_cast<QWidget*>(watched);
    const QColor color = m_palette.value(QStringLiteral("-tw-card-shadow"));
    auto* shadow = qobject_cast<QGraphicsDropShadowEffect*>(widget->graphicsEffect());
    // A palette without a card shadow colour means cards without a shadow, so one left from an
    // earlier palette is removed. Setting a null effect also deletes the old one.
    if (!color.isValid()) {
        if (shadow)
            widget->setGraphicsEffect(nullptr);
        return false;
    }
    // An existing shadow is kept and just recoloured below, so repeated polishing creates no new
    // effects.
    if (!shadow) {
        shadow = new QGraphicsDropShadowEffect(widget);
        shadow->setBlurRadius(6);
        shadow->setOffset(1, 1);
        widget->setGraphicsEffect(shadow);
    }
    shadow->setColor(color);
    return false;
}

// Works on local results and fills styleSheet and palette just on success, and error just on
// failure. The caller can therefore try again with fewer sheets using the same variables.
bool ThemeScene::compose(
    const QList<QUrl>& sheets, QString& styleSheet, QHash<QString, QColor>& palette, QString& error) const
{
    try {
        QList<ParsedSheet> parsed;
        for (const QUrl& sheet : sheets) {
            // The inner handler puts the sheet's address in front of the reason, since the
            // parser's message does not know which file it came from.
            try {
                parsed.append(CssPreprocessor::parse(StyleSheet::readText(sheet)));
            } catch (const std::exception& e) {
                throw std::runtime_error(sheet.toString().toStdString() + ": " + e.what());
            }
        }
        const QScreen* screen = QGuiApplication::primaryScreen();
        // Converts points to pixels at the primary screen's logical resolution: 96 dots per inch
        // give 1.33 pixels per point, 144 give 2. Without a screen 96 is assumed.
        const double pixelsPerPoint = screen ? screen->logicalDotsPerInchY() / 72.0 : 96.0 / 72.0;
        CssPreprocessor::Result result = CssPreprocessor::compose(parsed, effectiveFontSize(), pixelsPerPoint);
        // The probe comes before anything is handed out, so a sheet that Qt would drop as a whole
        // never replaces a working one.
        if (!qtAccepts(result.styleSheet))
            throw std::runtime_error("the rules are no valid Qt style sheet");
        styleSheet = result.styleSheet;
        palette = result.palette;
        return true;
    } catch (const std::exception& e) {
        error = QString::fromUtf8(e.what());
        return false;
    }
}

void ThemeScene::setStylesheets(const QList<QUrl>& stylesheets)
{
    // The list is remembered as requested, even if just the base sheet can be shown. A later font
    // size change then tries the full list again.
    m_stylesheets = stylesheets;
    QString styleSheet;
    QHash<QString, QColor> palette;
    QString error;
    if (stylesheets.isEmpty()) {
        apply(QString(), {});
        return;
    }
    if (compose(stylesheets, styleSheet, palette, error)) {
        apply(styleSheet, palette);
        return;
    }
    if (stylesheets.size() > 1) {
        log()->warn("Cannot apply the theme, showing the base theme alone: {}", error);
        // The base sheet is the first entry by the callers' convention. If it fails too, error is
        // overwritten and the message below names the base sheet's fault.
        if (compose(stylesheets.mid(0, 1), styleSheet, palette, error)) {
            apply(styleSheet, palette);
            return;
        }
    }
    // apply() has not been called on this path, so the sheet and the palette in use stay as they
    // were.
    log()->error("Cannot apply the base style sheet, keeping the present look: {}", error);
}

namespace {

// The code editors' style classes take the palette's "-tw-code-*" colours;
// a class the palette leaves out keeps its built-in colour.
void applyCodeColors(const QHash<QString, QColor>& palette)
{
    static const std::pair<const char*, const char*> classes[] = {
        { "-tw-code-json-property", "json-property" },
        { "-tw-code-json-number", "json-number" },
        { "-tw-code-xml-tagmark", "tagmark" },
        { "-tw-code-xml-anytag", "anytag" },
        { "-tw-code-xml-attribute", "attribute" },
        { "-tw-code-xml-avalue", "avalue" },
        { "-tw-code-xml-comment", "comment" },
    };
    auto* colors = widgets::controls::codearea::CodeAreaColors::instance();
    // Changes are made to a copy and handed over in a single call, so the editors do not pass
    // through a half-changed set of colours.
    QHash<QString, QColor> resolved = colors->colors();
    for (const auto& [variable, styleClass] : classes) {
        const QColor color = palette.value(QString::fromLatin1(variable));
        if (color.isValid())
            resolved.insert(QString::fromLatin1(styleClass), color);
    }
    colors->setColors(resolved);
}

} // namespace

void ThemeScene::apply(const QString& styleSheet, const QHash<QString, QColor>& palette)
{
    // Compared before m_palette is overwritten. The local hides the signal of the same name, which
    // is why the emit below goes through this.
    const bool paletteChanged = palette != m_palette;
    m_styleSheet = styleSheet;
    // Stored before the sheet is set, because the event filter and givePromptColor() read
    // m_palette for the widgets they handle.
    m_palette = palette;
    if (m_application) {
        // Starts from the style's standard palette and not from the present one, so a colour the
        // new sheets leave out does not linger from the previous theme.
        QApplication::setPalette(paletteOf(palette, QApplication::style()->standardPalette()));
        // Qt updates an application sheet in place by polishing each widget
        // once for itself and once more for every ancestor; a sheet set anew
        // polishes each widget once. Dropping the old sheet first costs one
        // plain pass and makes a switch several times faster.
        if (!m_application->styleSheet().isEmpty() && !styleSheet.isEmpty())
            m_application->setStyleSheet(QString());
        m_application->setStyleSheet(styleSheet);
        applyCodeColors(palette);
    } else if (m_root) {
        m_root->setPalette(paletteOf(palette, m_root->style()->standardPalette()));
        m_root->setStyleSheet(styleSheet);
    }
    if (m_application) {
        // Covers the widgets that exist already. Those created later get the prompt colour through
        // the event filter when they are polished.
        for (QWidget* widget : QApplication::allWidgets())
            givePromptColor(widget);
    } else if (m_root) {
        givePromptColor(m_root);
        for (QWidget* widget : m_root->findChildren<QWidget*>())
            givePromptColor(widget);
    }
    // Setting a sheet polishes the widgets again, which drops a root font
    // set before.
    applyFont();
    // Emitted last, so that receivers find the new sheet, colours and font in place.
    if (paletteChanged)
        Q_EMIT this->paletteChanged(m_palette);
}

// The size that em lengths are based on: the one set by setFontSize(), else that of the root or
// application font. A font set in pixels reports -1 points, for which 9 is used.
int ThemeScene::effectiveFontSize() const
{
    if (m_fontSize > 0)
        return m_fontSize;
    const int points = (m_root ? m_root->font() : QApplication::font()).pointSize();
    return points > 0 ? points : 9;
}

void ThemeScene::setFontSize(int points)
{
    // Must be computed before m_fontSize is overwritten. Going from 9 to 12 points turns a font
    // size of 2em from 18 into 24 points, so the sheets have to be composed again; an unchanged
    // size just needs the font.
    const bool changed = points != effectiveFontSize();
    m_fontSize = points;
    // Lengths in em follow the root's font size.
    if (changed && !m_stylesheets.isEmpty())
        setStylesheets(m_stylesheets);
    else
        applyFont();
}

void ThemeScene::applyFont()
{
    // Zero or less means that no size has been chosen, and the font is left as it is.
    if (m_fontSize <= 0)
        return;
    // The existing font is copied so that family and weight stay. The root takes precedence over
    // the application, so with both given just the root's font is set here.
    QFont font = m_root ? m_root->font() : QApplication::font();
    font.setPointSize(m_fontSize);
    if (m_root)
        m_root->setFont(font);
    else if (m_application)
        QApplication::setFont(font);
}

} // namespace orvanta::gui::theme
