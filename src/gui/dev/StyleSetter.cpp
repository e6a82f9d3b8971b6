/*
 * Puts random debug borders on a widget tree and paints them without touching any widget's look. A
 * walk over the tree writes a mark and a border text into dynamic properties, and the window's
 * overlay reads them back on each paint. Those properties are the only link between the two
 * halves, so the code that writes the border text and the pattern that parses it must agree on its
 * exact form. Clearing empties the properties of a tree and deletes the overlay.
 */
#include "gui/dev/StyleSetter.h"

#include "gui/dev/NumberText.h"

#include <QtCore/QPointer>
#include <QtCore/QRandomGenerator>
#include <QtCore/QRegularExpression>
#include <QtGui/QPainter>
#include <QtWidgets/QWidget>

namespace orvanta::gui::dev {

namespace {

// Key for finding the overlay again, and for leaving it out of both the walk and the drawing.
constexpr const char* kOverlayName = "devBorderOverlay";

// Draws the borders of every outlined widget of its window, above them all.
class BorderOverlay : public QWidget
{
public:
    explicit BorderOverlay(QWidget* window)
        : QWidget(window)
    {
        setObjectName(QString::fromLatin1(kOverlayName));
        // Mouse events go through to the widgets below, which stay usable while covered.
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setAttribute(Qt::WA_NoSystemBackground);
        setFocusPolicy(Qt::NoFocus);
        setGeometry(window->rect());
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        // Collected afresh on each paint, so the borders match the widgets' present positions and
        // visibility.
        for (const auto& [widget, area, colour, width] : StyleSetter::outlinesOf(parentWidget())) {
            QPen pen { colour };
            pen.setWidthF(width);
            painter.setPen(pen);
            // Moves the line half a pixel inwards: an area of 100 x 20 at the origin is drawn from
            // 0.5, 0.5 with size 99 x 19, centred in the edge pixels.
            painter.drawRect(QRectF(area).adjusted(0.5, 0.5, -0.5, -0.5));
        }
    }
};

// The cast relies on the name alone, so no other direct child of a window may bear it. Null when
// the window has no overlay yet.
BorderOverlay* overlayOf(QWidget* window)
{
    for (QObject* child : window->children()) {
        if (child->objectName() == QLatin1String(kOverlayName))
            return static_cast<BorderOverlay*>(child);
    }
    return nullptr;
}

} // namespace

double StyleSetter::getRandomDecimalInRange(double min, double max)
{
    // generateDouble() lies in [0, 1), so min can occur. For 0.4 to 0.8, a draw of 0.5 gives 0.6.
    return min + (max - min) * QRandomGenerator::global()->generateDouble();
}

QList<StyleSetter::Outline> StyleSetter::outlinesOf(QWidget* window)
{
    // Accepts upper-case hex digits and a plain decimal number only; a change to
    // randomBorderStyle() must be made here too.
    static const QRegularExpression pattern(QStringLiteral("border-color: (#[0-9A-F]{6});border-width: ([0-9.]+);"));
    QList<Outline> outlines;
    for (QWidget* widget : window->findChildren<QWidget*>()) {
        // Dialogs and other windows among the children draw their own outlines.
        if (widget->window() != window || !widget->isVisible() || widget->objectName() == QLatin1String(kOverlayName))
            continue;
        // A widget without the property yields an empty text, fails the match and is left out, as
        // is one marked without a border.
        const QRegularExpressionMatch match = pattern.match(widget->property(kStyle).toString());
        if (!match.hasMatch())
            continue;
        outlines.append({ widget, QRect(widget->mapTo(window, QPoint(0, 0)), widget->size()), QColor(match.captured(1)),
            match.captured(2).toDouble() });
    }
    return outlines;
}

bool StyleSetter::notDone(const QWidget* widget)
{
    return widget->property(kMark).toString() != QLatin1String("true");
}

QString StyleSetter::randomBorderStyle()
{
    // The draw stays below 1, so a channel runs from 0 to 254; 0.5 gives 127, written as 7F.
    const auto channel = [] { return int(QRandomGenerator::global()->generateDouble() * 255); };
    const int red = channel();
    const int green = channel();
    const int blue = channel();
    const QString colour = QStringLiteral("#%1%2%3")
                               .arg(red, 2, 16, QLatin1Char('0'))
                               .arg(green, 2, 16, QLatin1Char('0'))
                               .arg(blue, 2, 16, QLatin1Char('0'))
                               .toUpper();
    return QStringLiteral("border-color: ") + colour + QStringLiteral(";border-width: ")
        + NumberText::numberText(getRandomDecimalInRange(0.4, 0.8)) + u';';
}

void StyleSetter::outline(QWidget* widget, const QString& style)
{
    // The first border stays: a second pass over the same tree changes nothing until clear() has
    // removed the mark.
    if (!notDone(widget))
        return;
    if (!widget->styleSheet().contains(QLatin1String("border")))
        widget->setProperty(kStyle, style);
    widget->setProperty(kMark, QStringLiteral("true"));
}

void StyleSetter::walk(QWidget* parent)
{
    const QString style = randomBorderStyle();
    outline(parent, style);
    for (QObject* object : parent->children()) {
        auto* child = qobject_cast<QWidget*>(object);
        if (!child || child->isWindow() || child->objectName() == QLatin1String(kOverlayName))
            continue;
        const bool isParent = !child->findChildren<QWidget*>(Qt::FindDirectChildrenOnly).isEmpty();
        if (isParent)
            walk(child);
        else
            outline(child, style);
    }
}

void StyleSetter::setRandomBorderColorRecursively(QWidget* parent)
{
    if (!parent)
        return;
    walk(parent);
    QWidget* window = parent->window();
    BorderOverlay* overlay = overlayOf(window);
    if (!overlay)
        overlay = new BorderOverlay(window);
    // An overlay kept from an earlier pass may have an old size and lie below widgets added since,
    // so it is fitted and raised each time.
    overlay->setGeometry(window->rect());
    overlay->show();
    overlay->raise();
    overlay->update();
}

void StyleSetter::clear(QWidget* root)
{
    if (!root)
        return;
    QList<QWidget*> widgets = root->findChildren<QWidget*>();
    widgets.prepend(root);
    for (QWidget* widget : widgets) {
        // Setting an invalid QVariant removes a dynamic property, so notDone() is true again.
        widget->setProperty(kMark, QVariant());
        widget->setProperty(kStyle, QVariant());
    }
    delete overlayOf(root->window());
}

} // namespace orvanta::gui::dev
