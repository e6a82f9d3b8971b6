#include "gui/dev/DevNodeInfoTool.h"

#include "common/logging/Logger.h"
#include "common/util/VePropertyUtil.h"
#include "gui/dev/ColorPicker.h"
#include "gui/dev/NumberText.h"
#include "gui/dev/PropertyEditors.h"
#include "gui/dev/StyleSetter.h"
#include "widgets/controls/table/TooltipText.h"
#include "widgets/util/NodeUtils.h"

#include <QtCore/QDateTime>
#include <QtCore/QDebug>
#include <QtCore/QHash>
#include <QtCore/QMetaEnum>
#include <QtCore/QParallelAnimationGroup>
#include <QtCore/QPropertyAnimation>
#include <QtCore/QVariantAnimation>
#include <QtGui/QClipboard>
#include <QtGui/QCursor>
#include <QtGui/QGuiApplication>
#include <QtGui/QMouseEvent>
#include <QtGui/QPainter>
#include <QtGui/QScreen>
#include <QtWidgets/QAbstractButton>
#include <QtWidgets/QApplication>
#include <QtWidgets/QFrame>
#include <QtWidgets/QGraphicsOpacityEffect>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QScrollArea>
#include <QtWidgets/QScrollBar>
#include <QtWidgets/QToolButton>
#include <QtWidgets/QToolTip>
#include <QtWidgets/QVBoxLayout>
#include <QtWidgets/QWidget>
#include <algorithm>
#include <exception>

namespace orvanta::gui::dev {

namespace {

constexpr const char* kInspectorPart = "DEV_MODE_INSPECTOR_PART";
const QString kHidden = QStringLiteral("******");

QList<QPointer<QWidget>>& allPopupWindows()
{
    static QList<QPointer<QWidget>> windows;
    return windows;
}

QPointer<QWidget>& activePopup()
{
    static QPointer<QWidget> window;
    return window;
}

void markInspectorPart(QWidget* widget)
{
    widget->setProperty(kInspectorPart, true);
}

// A secondary click copies `value` and confirms with "Copied: "; false for any other click.
// It acts on the release: a tooltip shown at the press would close with the release.
bool copyOnSecondaryClick(QWidget* widget, QMouseEvent* event, const QString& value)
{
    if (event->button() != Qt::RightButton || value.isNull())
        return false;
    event->accept();
    if (event->type() != QEvent::MouseButtonRelease)
        return true;
    QGuiApplication::clipboard()->setText(value);
    QToolTip::showText(event->globalPosition().toPoint(),
        widgets::controls::table::TooltipText::plain(QStringLiteral("Copied: ") + value), widget);
    return true;
}

// A value a secondary click copies, with a "Copied: " confirmation.
// The text with a break opportunity (a zero-width space) every so many
// characters of a run without blanks, so that a long value wraps within the
// pop-up's width instead of pushing the rest of its row out of view.
QString breakable(const QString& text)
{
    constexpr int kRun = 24;
    QString shown;
    shown.reserve(text.size() + text.size() / kRun);
    int run = 0;
    for (const QChar c : text) {
        run = c.isSpace() ? 0 : run + 1;
        shown += c;
        if (run == kRun) {
            shown += QChar(0x200B);
            run = 0;
        }
    }
    return shown;
}

class CopyLabel : public QLabel
{
public:
    CopyLabel(const QString& text, QString copyValue, QWidget* parent)
        : QLabel(breakable(text), parent)
        , m_copyValue(std::move(copyValue))
    {
        setWordWrap(true);
        setTextInteractionFlags(Qt::NoTextInteraction);
    }

protected:
    void mousePressEvent(QMouseEvent* event) override
    {
        if (!copyOnSecondaryClick(this, event, m_copyValue))
            QLabel::mousePressEvent(event);
    }
    void mouseReleaseEvent(QMouseEvent* event) override
    {
        if (!copyOnSecondaryClick(this, event, m_copyValue))
            QLabel::mouseReleaseEvent(event);
    }

private:
    QString m_copyValue;
};

// A node name: a primary click re-targets the inspector, a secondary one
// copies `copyValue` (the node's full type name).
class LinkLabel : public QLabel
{
public:
    LinkLabel(const QString& text, QString copyValue, QObject* context, std::function<void()> onClick, QWidget* parent)
        : QLabel(text, parent)
        , m_copyValue(std::move(copyValue))
        , m_context(context)
        , m_onClick(std::move(onClick))
    {
        setObjectName(QStringLiteral("devNodeLink"));
        setCursor(Qt::PointingHandCursor);
    }

protected:
    void enterEvent(QEnterEvent*) override
    {
        QFont bold = font();
        bold.setBold(true);
        setFont(bold);
    }
    void leaveEvent(QEvent*) override
    {
        QFont plain = font();
        plain.setBold(false);
        setFont(plain);
    }
    void mousePressEvent(QMouseEvent* event) override
    {
        if (event->button() == Qt::LeftButton) {
            event->accept();
            // The click rebuilds the content that holds this label: later.
            QTimer::singleShot(0, m_context, m_onClick);
            return;
        }
        if (!copyOnSecondaryClick(this, event, m_copyValue))
            QLabel::mousePressEvent(event);
    }
    void mouseReleaseEvent(QMouseEvent* event) override
    {
        if (!copyOnSecondaryClick(this, event, m_copyValue))
            QLabel::mouseReleaseEvent(event);
    }

private:
    QString m_copyValue;
    QObject* m_context;
    std::function<void()> m_onClick;
};

// A yellow-green veil above a widget for 400 ms; the widget's own effect stays.
class GlowOverlay : public QWidget
{
public:
    explicit GlowOverlay(QWidget* target)
        : QWidget(target->window())
    {
        setObjectName(QStringLiteral("devGlowOverlay"));
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setAttribute(Qt::WA_DeleteOnClose);
        markInspectorPart(this);
        setGeometry(QRect(target->mapTo(target->window(), QPoint(0, 0)), target->size()));
        show();
        raise();
        QTimer::singleShot(400, this, &QWidget::close);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        QColor colour(0x9A, 0xCD, 0x32);
        colour.setAlphaF(0.2);
        painter.fillRect(rect(), colour);
    }
};

// The flying name: chocolate on black, large; it paints itself scaled about
// its centre, so it can shrink while it moves.
class NameBanner : public QWidget
{
public:
    explicit NameBanner(QWidget* parent)
        : QWidget(parent)
    {
        setObjectName(QStringLiteral("devNameBanner"));
        setAttribute(Qt::WA_TransparentForMouseEvents);
        QFont large = font();
        large.setPointSizeF(34);
        setFont(large);
    }

    QString text() const { return m_text; }
    void setText(const QString& text)
    {
        m_text = text;
        resize(sizeHint());
        update();
    }
    double scale() const { return m_scale; }
    void setScale(double scale)
    {
        m_scale = scale;
        update();
    }
    QSize sizeHint() const override
    {
        return fontMetrics().size(Qt::TextSingleLine, m_text) + QSize(2 * kPadding, 2 * kPadding);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        const QPointF centre = QRectF(rect()).center();
        painter.translate(centre);
        painter.scale(m_scale, m_scale);
        painter.translate(-centre);
        painter.fillRect(rect(), Qt::black);
        painter.setPen(QColor(0xD2, 0x69, 0x1E));
        painter.drawText(rect().adjusted(kPadding, kPadding, -kPadding, -kPadding), Qt::AlignCenter, m_text);
    }

private:
    static constexpr int kPadding = 10;
    QString m_text;
    double m_scale = 1.0;
};

// A small square of a colour beside its value; a secondary click copies the
// colour's text.
class ColourSample : public QLabel
{
public:
    ColourSample(const QColor& colour, QWidget* parent)
        : QLabel(parent)
        , m_text(ColorPicker::colourText(colour))
    {
        setObjectName(QStringLiteral("devColorSample"));
        QPixmap square(14, 14);
        square.fill(colour);
        QPainter painter(&square);
        painter.setPen(QColor(0x80, 0x80, 0x80));
        painter.drawRect(square.rect().adjusted(0, 0, -1, -1));
        painter.end();
        setPixmap(square);
        setFixedSize(square.size());
        setToolTip(m_text);
    }

protected:
    void mousePressEvent(QMouseEvent* event) override
    {
        if (!copyOnSecondaryClick(this, event, m_text))
            QLabel::mousePressEvent(event);
    }
    void mouseReleaseEvent(QMouseEvent* event) override
    {
        if (!copyOnSecondaryClick(this, event, m_text))
            QLabel::mouseReleaseEvent(event);
    }

private:
    QString m_text;
};

QString sizeText(const QSize& size)
{
    return QStringLiteral("%1 x %2").arg(size.width()).arg(size.height());
}

QString colourText(const QColor& colour)
{
    return QStringLiteral("#%1%2%3%4")
        .arg(colour.red(), 2, 16, QLatin1Char('0'))
        .arg(colour.green(), 2, 16, QLatin1Char('0'))
        .arg(colour.blue(), 2, 16, QLatin1Char('0'))
        .arg(colour.alpha(), 2, 16, QLatin1Char('0'))
        .toUpper();
}

QString valueText(const QVariant& value, const QMetaProperty& property)
{
    if (!value.isValid())
        return QStringLiteral("(none)");
    if (property.isValid() && property.isEnumType()) {
        const QMetaEnum meta = property.enumerator();
        const QByteArray keys
            = property.isFlagType() ? meta.valueToKeys(value.toInt()) : QByteArray(meta.valueToKey(value.toInt()));
        return keys.isEmpty() ? QString::number(value.toInt()) : QString::fromLatin1(keys);
    }
    switch (value.metaType().id()) {
    case QMetaType::Bool:
        return value.toBool() ? QStringLiteral("true") : QStringLiteral("false");
    case QMetaType::Double:
    case QMetaType::Float:
        return NumberText::numberText(value.toDouble());
    case QMetaType::QSize:
        return sizeText(value.toSize());
    case QMetaType::QPoint:
        return QStringLiteral("%1, %2").arg(value.toPoint().x()).arg(value.toPoint().y());
    case QMetaType::QRect: {
        const QRect rect = value.toRect();
        return QStringLiteral("%1, %2, %3 x %4").arg(rect.x()).arg(rect.y()).arg(rect.width()).arg(rect.height());
    }
    case QMetaType::QColor:
        return colourText(value.value<QColor>());
    case QMetaType::QFont:
        return value.value<QFont>().toString();
    case QMetaType::QStringList:
        return value.toStringList().join(QStringLiteral(", "));
    default:
        break;
    }
    if (value.canConvert<QString>())
        return value.toString();
    return QStringLiteral("<") + QString::fromLatin1(value.typeName()) + u'>';
}

bool isSecretProperty(const QWidget* widget, const char* name)
{
    const QByteArray property(name);
    if (DevNodeInfoTool::isPasswordField(widget))
        return property == "text" || property == "displayText" || property == "selectedText";
    return false;
}

QString states(const QWidget* widget)
{
    QStringList names;
    if (!widget->isEnabled())
        names << QStringLiteral("disabled");
    if (widget->hasFocus())
        names << QStringLiteral("focused");
    if (widget->underMouse())
        names << QStringLiteral("hover");
    if (const auto* button = qobject_cast<const QAbstractButton*>(widget); button && button->isChecked())
        names << QStringLiteral("checked");
    if (widget->isHidden())
        names << QStringLiteral("hidden");
    return names.join(QStringLiteral(", "));
}

QString nodeName(const QWidget* widget)
{
    QString name = DevNodeInfoTool::fullTypeName(widget);
    if (!widget->objectName().isEmpty())
        name += QStringLiteral(" (ID: ") + widget->objectName() + u')';
    return name;
}

} // namespace

DevNodeInfoTool* DevNodeInfoTool::attach(QWidget* root)
{
    return attach(root,
        common::util::VePropertyUtil::checkProperty(
            QStringLiteral("VE_DEV_BORDERS"), QStringLiteral("true"), QStringLiteral("true")));
}

DevNodeInfoTool* DevNodeInfoTool::attach(QWidget* root, bool showBorders)
{
    if (!root)
        return nullptr;
    if (auto* existing = root->property(kAttached).value<QObject*>())
        return static_cast<DevNodeInfoTool*>(existing);
    return new DevNodeInfoTool(root, showBorders);
}

DevNodeInfoTool::DevNodeInfoTool(QWidget* root, bool showBorders)
    : QObject(nullptr)
    , m_root(root)
    , m_showBorders(showBorders)
{
    // Not a child of the root: the root's destroyed signal, sent before its
    // children go, deletes the inspector, which then leaves the root alone.
    connect(root, &QObject::destroyed, this, [this] {
        m_root = nullptr;
        delete this;
    });
    root->setProperty(kAttached, QVariant::fromValue<QObject*>(this));
    qApp->installEventFilter(this);
    m_walkTimer.setInterval(kWalkMs);
    connect(&m_walkTimer, &QTimer::timeout, this, &DevNodeInfoTool::walk);
    m_walkTimer.start();
    m_refreshTimer.setInterval(kRefreshMs);
    connect(&m_refreshTimer, &QTimer::timeout, this, [this] {
        // Nothing is rebuilt while the pointer is over the pop-up.
        if (activePopup() == m_popup && m_popup && !m_popup->frameGeometry().contains(QCursor::pos()))
            updatePopup();
    });
    m_refreshTimer.start();
}

DevNodeInfoTool::~DevNodeInfoTool()
{
    qApp->removeEventFilter(this);
    m_editor.reset();
    delete m_changeWindow.data();
    delete m_popup.data();
    if (m_root) {
        m_root->setProperty(kAttached, QVariant());
        if (m_showBorders)
            StyleSetter::clear(m_root);
    }
    allPopupWindows().removeAll(QPointer<QWidget>());
}

QWidget* DevNodeInfoTool::activePopupWindow()
{
    return activePopup();
}

QWidget* DevNodeInfoTool::nameBanner() const
{
    return m_banner;
}

double DevNodeInfoTool::bannerScale() const
{
    return m_banner ? static_cast<const NameBanner*>(m_banner)->scale() : 1.0;
}

QAbstractAnimation* DevNodeInfoTool::bannerAnimation() const
{
    return qobject_cast<QAbstractAnimation*>(m_bannerAnimation.data());
}

QString DevNodeInfoTool::generateClassSelectors(const QWidget* node)
{
    QStringList segments;
    for (const QWidget* w = node; w; w = w->isWindow() ? nullptr : w->parentWidget()) {
        QString segment;
        if (!w->objectName().isEmpty())
            segment = u'#' + w->objectName();
        for (const QString& styleClass : widgets::util::NodeUtils::styleClasses(w))
            segment += u'.' + styleClass;
        segments.prepend(segment);
    }
    return segments.join(u' ');
}

QStringList DevNodeInfoTool::ancestorLines(const QWidget* node)
{
    QList<const QWidget*> chain;
    for (const QWidget* w = node; w; w = w->isWindow() ? nullptr : w->parentWidget())
        chain.prepend(w);
    QStringList lines;
    QString indent;
    for (const QWidget* w : chain) {
        if (lines.isEmpty()) {
            lines << nodeName(w);
        } else {
            const QStringList classes = widgets::util::NodeUtils::styleClasses(w);
            const QString suffix = classes.isEmpty()
                ? QString()
                : QStringLiteral(" (classes: ") + classes.join(QStringLiteral(", ")) + u')';
            lines << indent + QStringLiteral("--> ") + nodeName(w) + suffix;
        }
        indent += QStringLiteral("  ");
    }
    return lines;
}

QRect DevNodeInfoTool::keptOnScreen(const QRect& wanted)
{
    QScreen* screen = QGuiApplication::screenAt(wanted.topLeft());
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    if (!screen)
        return wanted;
    const QRect area = screen->availableGeometry();
    QRect placed(wanted.topLeft(), wanted.size().boundedTo(area.size()));
    if (placed.right() > area.right())
        placed.moveRight(area.right());
    if (placed.bottom() > area.bottom())
        placed.moveBottom(area.bottom());
    if (placed.left() < area.left())
        placed.moveLeft(area.left());
    if (placed.top() < area.top())
        placed.moveTop(area.top());
    return placed;
}

void DevNodeInfoTool::setShowBorders(bool on)
{
    m_showBorders = on;
    if (!on && m_root)
        StyleSetter::clear(m_root);
    else
        walk();
}

void DevNodeInfoTool::walk()
{
    if (m_root && m_showBorders && m_root->isVisible())
        StyleSetter::setRandomBorderColorRecursively(m_root);
}

QString DevNodeInfoTool::fullTypeName(const QObject* object)
{
    return object ? QString::fromLatin1(object->metaObject()->className()) : QStringLiteral("null");
}

QString DevNodeInfoTool::shortTypeName(const QObject* object)
{
    const QString full = fullTypeName(object);
    return full.mid(full.lastIndexOf(QStringLiteral("::")) + (full.contains(QStringLiteral("::")) ? 2 : 0));
}

bool DevNodeInfoTool::isPasswordField(const QWidget* widget)
{
    const auto* edit = qobject_cast<const QLineEdit*>(widget);
    return edit && edit->echoMode() != QLineEdit::Normal;
}

bool DevNodeInfoTool::isInspectorWidget(const QWidget* widget)
{
    for (const QWidget* w = widget; w; w = w->parentWidget()) {
        if (w->property(kInspectorPart).toBool())
            return true;
    }
    return false;
}

bool DevNodeInfoTool::eventFilter(QObject* watched, QEvent* event)
{
    const QEvent::Type type = event->type();
    if (type == QEvent::MouseButtonPress || type == QEvent::MouseButtonRelease || type == QEvent::MouseButtonDblClick) {
        auto* target = qobject_cast<QWidget*>(watched);
        if (target && m_root && static_cast<QMouseEvent*>(event)->button() == Qt::MiddleButton
            && (target == m_root || m_root->isAncestorOf(target)) && !isInspectorWidget(target)) {
            return handleMouse(target, event);
        }
    }
    if (m_popup && watched == m_popup) {
        if (type == QEvent::Close) {
            m_inspected = nullptr;
            if (activePopup() == m_popup)
                activePopup() = nullptr;
        }
    }
    return QObject::eventFilter(watched, event);
}

bool DevNodeInfoTool::handleMouse(QWidget* target, QEvent* event)
{
    // The press is taken too, so text widgets do not paste; the release acts.
    if (event->type() != QEvent::MouseButtonRelease)
        return true;
    auto* mouse = static_cast<QMouseEvent*>(event);
    const Qt::KeyboardModifiers modifiers = mouse->modifiers();
    const QPoint screen = mouse->globalPosition().toPoint();
    if ((modifiers & Qt::ControlModifier) && (modifiers & Qt::AltModifier)) {
        target->hide();
        return true;
    }
    if (modifiers & Qt::ControlModifier) {
        if (!m_parentSelection) {
            if (!target->parentWidget() || target->isWindow())
                return true;
            m_parentSelection = target->parentWidget();
        } else if (m_parentSelection->parentWidget() && !m_parentSelection->isWindow()) {
            m_parentSelection = m_parentSelection->parentWidget();
        }
        log()->info("Selecting parent as CTRL is down, and it exists: {}", fullTypeName(m_parentSelection));
        updateTarget(m_parentSelection, screen);
        return true;
    }
    m_parentSelection = nullptr;
    updateTarget(target, screen);
    return true;
}

void DevNodeInfoTool::updateTarget(QWidget* node, QPoint screen)
{
    m_inspected = node;
    m_liveUpdate = true;
    updatePopup(screen);
    QMetaObject::invokeMethod(this, &DevNodeInfoTool::animateBanner, Qt::QueuedConnection);
}

void DevNodeInfoTool::ensurePopup()
{
    if (m_popup)
        return;
    auto* popup = new QWidget(m_root->window(), Qt::Tool);
    popup->setObjectName(QStringLiteral("devNodeInfoPopup"));
    popup->setAttribute(Qt::WA_DeleteOnClose, false);
    popup->setWindowOpacity(0.85);
    popup->setMaximumSize(1600, 1000);
    popup->resize(900, 700);
    markInspectorPart(popup);
    auto* layout = new QVBoxLayout(popup);
    m_filter = new QLineEdit(popup);
    m_filter->setObjectName(QStringLiteral("devPropertyFilter"));
    m_filter->setPlaceholderText(QStringLiteral("Property Filter..."));
    m_filter->setMaximumWidth(240);
    connect(m_filter, &QLineEdit::textChanged, this, &DevNodeInfoTool::applyFilter);
    m_scroll = new QScrollArea(popup);
    m_scroll->setWidgetResizable(true);
    layout->addWidget(m_scroll, 1);
    layout->addWidget(m_filter);
    m_banner = new NameBanner(popup);
    m_banner->hide();
    popup->installEventFilter(this);
    m_popup = popup;
    allPopupWindows().removeAll(QPointer<QWidget>());
    allPopupWindows().append(popup);
}

void DevNodeInfoTool::updatePopup(QPoint screen)
{
    if (!m_liveUpdate || !m_inspected || !m_root)
        return;
    if (!m_root->isVisible()) {
        m_inspected = nullptr;
        if (m_popup)
            m_popup->hide();
        return;
    }
    ensurePopup();
    ++m_refreshes;
    // The new content shows at the place the developer had scrolled to.
    const int across = m_scroll->horizontalScrollBar()->value();
    const int down = m_scroll->verticalScrollBar()->value();
    QWidget* content = buildContent();
    if (QWidget* old = m_scroll->takeWidget())
        delete old;
    m_scroll->setWidget(content);
    m_content = content;
    applyFilter();
    content->adjustSize();
    m_scroll->horizontalScrollBar()->setValue(across);
    m_scroll->verticalScrollBar()->setValue(down);

    for (const QPointer<QWidget>& window : allPopupWindows()) {
        if (window && window != m_popup)
            window->hide();
    }
    activePopup() = m_popup;
    QString title;
    if (!m_root->objectName().isEmpty())
        title = QStringLiteral("Root parent ID: ") + m_root->objectName() + QStringLiteral(" / ");
    m_popup->setWindowTitle(title + nodeName(m_inspected));
    if (!m_popup->isVisible())
        placePopup(screen);
    m_popup->show();
    m_refreshTimer.start();
    glow(m_inspected);
}

void DevNodeInfoTool::placePopup(QPoint screen)
{
    // By the pointer of the pick, else below the inspected widget; on screen.
    QPoint at = screen;
    if (at == QPoint(-1, -1))
        at = m_inspected->mapToGlobal(QPoint(0, m_inspected->height()));
    m_popup->setGeometry(keptOnScreen(QRect(at + QPoint(5, 20), m_popup->size())));
}

QWidget* DevNodeInfoTool::buildContent()
{
    auto* content = new QWidget;
    markInspectorPart(content);
    auto* box = new QVBoxLayout(content);
    box->setSpacing(5);
    box->setContentsMargins(10, 10, 10, 10);
    for (const char* help :
        { "In your UI: middle click to select a widget | CTRL + middle click to select its parent | "
          "CTRL + ALT + middle click to hide it.",
            "In this popup: right click to copy | left click a parent or child to select it | click a + to "
            "change a property." }) {
        auto* line = new QLabel(QString::fromLatin1(help), content);
        QFont bold = line->font();
        bold.setBold(true);
        line->setFont(bold);
        line->setWordWrap(true);
        box->addWidget(line);
    }
    auto* separator = new QFrame(content);
    separator->setFrameShape(QFrame::HLine);
    box->addWidget(separator);

    m_factRows.clear();
    m_propertyLines.clear();
    auto* facts = new QGridLayout;
    facts->setHorizontalSpacing(10);
    facts->setVerticalSpacing(5);
    box->addLayout(facts);
    int row = 0;
    addFactRows(facts, row, m_inspected);

    auto* separator2 = new QFrame(content);
    separator2->setFrameShape(QFrame::HLine);
    box->addWidget(separator2);

    // One line per meta-object property, sorted by name.
    QWidget* node = m_inspected;
    const QMetaObject* meta = node->metaObject();
    QList<QMetaProperty> properties;
    for (int i = 0; i < meta->propertyCount(); ++i) {
        properties.append(meta->property(i));
    }
    std::sort(properties.begin(), properties.end(),
        [](const QMetaProperty& a, const QMetaProperty& b) { return qstrcmp(a.name(), b.name()) < 0; });
    for (const QMetaProperty& property : properties) {
        QString value;
        try {
            value = isSecretProperty(node, property.name()) ? kHidden : valueText(property.read(node), property);
        } catch (const std::exception& e) {
            value = QStringLiteral("read failed: ") + QString::fromUtf8(e.what());
        } catch (...) {
            value = QStringLiteral("read failed");
        }
        const QString name = QString::fromLatin1(property.name());
        const QString declaredBy = QString::fromLatin1(property.enclosingMetaObject()->className());
        const bool editable
            = !isSecretProperty(node, property.name()) && ChoiceBase::forProperty(node, property) != nullptr;
        auto* line = new QWidget(content);
        auto* lineLayout = new QHBoxLayout(line);
        lineLayout->setContentsMargins(0, 0, 0, 0);
        auto* nameLabel = new CopyLabel(name, name, line);
        QFont bold = nameLabel->font();
        bold.setBold(true);
        nameLabel->setFont(bold);
        nameLabel->setToolTip(QStringLiteral("declared in ") + declaredBy);
        nameLabel->setMinimumWidth(180);
        lineLayout->addWidget(nameLabel);
        lineLayout->addWidget(new CopyLabel(value, value, line), 1);
        if (editable) {
            auto* plus = new QToolButton(line);
            plus->setText(QStringLiteral("+"));
            plus->setObjectName(QStringLiteral("devEdit_") + name);
            connect(plus, &QToolButton::clicked, this, [this, name] { openChangeWindow(name); });
            lineLayout->addWidget(plus);
        }
        box->addWidget(line);
        m_propertyLines.append({ Row { name, value, editable }, line });
    }
    box->addStretch(1);
    return content;
}

void DevNodeInfoTool::addRow(
    QGridLayout* grid, int& row, const QString& name, const std::function<QString()>& value, const QString& editorName)
{
    QString text;
    try {
        text = value();
    } catch (const std::exception& e) {
        text = QStringLiteral("read failed: ") + QString::fromUtf8(e.what());
    } catch (...) {
        text = QStringLiteral("read failed");
    }
    auto* label = new QLabel(name, grid->parentWidget());
    QFont bold = label->font();
    bold.setBold(true);
    label->setFont(bold);
    label->setAlignment(Qt::AlignRight | Qt::AlignTop);
    grid->addWidget(label, row, 0);
    grid->addWidget(new CopyLabel(text, text, grid->parentWidget()), row, 1);
    addEditButton(grid, row, editorName);
    m_factRows.append(Row { name, text, !editorName.isEmpty() });
    ++row;
}

void DevNodeInfoTool::addEditButton(QGridLayout* grid, int row, const QString& editorName)
{
    if (editorName.isEmpty())
        return;
    auto* plus = new QToolButton(grid->parentWidget());
    plus->setText(QStringLiteral("+"));
    plus->setObjectName(QStringLiteral("devEdit_") + editorName);
    connect(plus, &QToolButton::clicked, this, [this, editorName] { openChangeWindow(editorName); });
    grid->addWidget(plus, row, 2);
}

void DevNodeInfoTool::addColourRow(
    QGridLayout* grid, int& row, const QString& name, const QColor& colour, const QString& editorName)
{
    // Shown as 0xrrggbbaa, copied as #RRGGBBAA; the sample copies the shown text.
    const QString text = ColorPicker::colourText(colour);
    auto* label = new QLabel(name, grid->parentWidget());
    QFont bold = label->font();
    bold.setBold(true);
    label->setFont(bold);
    label->setAlignment(Qt::AlignRight | Qt::AlignTop);
    grid->addWidget(label, row, 0);
    auto* value = new QWidget(grid->parentWidget());
    auto* layout = new QHBoxLayout(value);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(5);
    layout->addWidget(new CopyLabel(text, colourText(colour), value));
    layout->addWidget(new ColourSample(colour, value));
    layout->addStretch(1);
    grid->addWidget(value, row, 1);
    addEditButton(grid, row, editorName);
    m_factRows.append(Row { name, text, !editorName.isEmpty() });
    ++row;
}

void DevNodeInfoTool::addLinks(
    QGridLayout* grid, int& row, const QString& label, const QList<QWidget*>& nodes, bool indented)
{
    auto* column = new QWidget(grid->parentWidget());
    auto* layout = new QVBoxLayout(column);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    QStringList names;
    const QStringList ancestors = indented && !nodes.isEmpty() ? ancestorLines(nodes.last()) : QStringList();
    int depth = 0;
    for (QWidget* node : nodes) {
        const QString text = indented ? ancestors.value(depth) : nodeName(node);
        QPointer<QWidget> target(node);
        layout->addWidget(new LinkLabel(
            text, fullTypeName(node), this,
            [this, target] {
                if (target)
                    updateTarget(target);
            },
            column));
        names << text;
        ++depth;
    }
    auto* title = new QLabel(label, grid->parentWidget());
    QFont bold = title->font();
    bold.setBold(true);
    title->setFont(bold);
    title->setAlignment(Qt::AlignRight | Qt::AlignTop);
    grid->addWidget(title, row, 0);
    grid->addWidget(column, row, 1);
    m_factRows.append(Row { label, names.join(u'\n'), false });
    ++row;
}

void DevNodeInfoTool::addFactRows(QGridLayout* grid, int& row, QWidget* node)
{
    addRow(grid, row, QStringLiteral("Node:"), [node]() -> QString { return fullTypeName(node); });
    addRow(grid, row, QStringLiteral("Short type:"), [node]() -> QString { return shortTypeName(node); });
    addRow(
        grid, row, QStringLiteral("ID:"), [node]() -> QString { return node->objectName(); },
        QStringLiteral("objectName"));
    // Stable for the widget's life.
    addRow(grid, row, QStringLiteral("hashCode():"),
        [node]() -> QString { return QString::number(quint32(qHash(reinterpret_cast<quintptr>(node)))); });
    QList<QWidget*> ancestors;
    for (QWidget* w = node; w; w = w->isWindow() ? nullptr : w->parentWidget()) {
        ancestors.prepend(w);
    }
    addLinks(grid, row, QStringLiteral("Parent(s):"), ancestors, true);
    addLinks(grid, row, QStringLiteral("Children:"), node->findChildren<QWidget*>(Qt::FindDirectChildrenOnly), false);
    if (node->metaObject()->indexOfProperty("text") >= 0) {
        addRow(
            grid, row, QStringLiteral("Text:"),
            [node]() -> QString { return isPasswordField(node) ? kHidden : node->property("text").toString(); },
            isPasswordField(node) ? QString() : QStringLiteral("text"));
    }
    addRow(grid, row, QStringLiteral("toString():"), [node]() -> QString {
        QString text;
        QDebug(&text).nospace().noquote() << node;
        return text;
    });
    addRow(grid, row, QStringLiteral("Font:"), [node]() -> QString { return node->font().toString(); });
    addColourRow(
        grid, row, QStringLiteral("Fill:"), node->palette().color(node->foregroundRole()), QStringLiteral("fill"));
    addColourRow(grid, row, QStringLiteral("Background:"), node->palette().color(node->backgroundRole()),
        QStringLiteral("background"));
    addRow(
        grid, row, QStringLiteral("Style:"), [node]() -> QString { return node->styleSheet(); },
        QStringLiteral("styleSheet"));
    addRow(grid, row, QStringLiteral("Generated CSS:"), [node]() -> QString { return generateClassSelectors(node); });
    addRow(
        grid, row, QStringLiteral("Classes:"),
        [node]() -> QString { return widgets::util::NodeUtils::styleClasses(node).join(QStringLiteral(", ")); },
        QStringLiteral("styleClass"));
    addRow(grid, row, QStringLiteral("States:"), [node]() -> QString { return states(node); });
    addRow(grid, row, QStringLiteral("Size:"), [node]() -> QString { return sizeText(node->size()); });
    addRow(
        grid, row, QStringLiteral("Padding:"),
        [node]() -> QString {
            const QMargins m = node->contentsMargins();
            return QStringLiteral("%1 %2 %3 %4").arg(m.top()).arg(m.right()).arg(m.bottom()).arg(m.left());
        },
        QStringLiteral("padding"));
    addRow(grid, row, QStringLiteral("Min size:"), [node]() -> QString { return sizeText(node->minimumSize()); });
    addRow(grid, row, QStringLiteral("Max size:"), [node]() -> QString { return sizeText(node->maximumSize()); });
    addRow(grid, row, QStringLiteral("Pref size:"), [node]() -> QString { return sizeText(node->sizeHint()); });
    addRow(
        grid, row, QStringLiteral("Visible:"),
        [node]() -> QString { return node->isVisible() ? QStringLiteral("true") : QStringLiteral("false"); },
        QStringLiteral("visible"));
    addRow(grid, row, QStringLiteral("Managed:"),
        [node]() -> QString { return node->isHidden() ? QStringLiteral("false") : QStringLiteral("true"); });
    addRow(grid, row, QStringLiteral("Layout:"),
        [node]() -> QString { return QStringLiteral("%1, %2").arg(node->x()).arg(node->y()); });
    addRow(grid, row, QStringLiteral("Properties:"), [node]() -> QString {
        QStringList entries;
        for (const QByteArray& name : node->dynamicPropertyNames()) {
            if (name.startsWith("DEV_MODE_") || name.startsWith("_q_"))
                continue;
            entries << QString::fromLatin1(name) + u'=' + valueText(node->property(name.constData()), QMetaProperty());
        }
        return entries.join(QStringLiteral(", "));
    });
    addRow(grid, row, QStringLiteral("Window:"), [node]() -> QString {
        const QWidget* window = node->window();
        return nodeName(window) + QStringLiteral(" \"") + window->windowTitle() + u'"';
    });
    // The window that shows the inspector's root; a pop-up window has no title row.
    const QWidget* window = m_root->window();
    if (window->windowType() != Qt::Popup && window->windowType() != Qt::ToolTip) {
        addRow(grid, row, QStringLiteral("Stage title:"), [window]() -> QString { return window->windowTitle(); });
    }
    addRow(grid, row, QStringLiteral("Stage Width / height:"), [window]() -> QString {
        return NumberText::numberText(window->width()) + QStringLiteral(" / ")
            + NumberText::numberText(window->height());
    });
    addRow(grid, row, QStringLiteral("Stage showing:"),
        [window]() -> QString { return window->isVisible() ? QStringLiteral("true") : QStringLiteral("false"); });
    addRow(grid, row, QStringLiteral("Updated at:"),
        []() -> QString { return QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")); });
}

QList<DevNodeInfoTool::Row> DevNodeInfoTool::propertyRows() const
{
    QList<Row> shown;
    for (const PropertyLine& line : m_propertyLines) {
        if (!line.widget->isHidden())
            shown.append(line.row);
    }
    return shown;
}

void DevNodeInfoTool::applyFilter()
{
    // Always against every row, so deleting characters widens the list again.
    const QString filter = m_filter ? m_filter->text().trimmed().toLower() : QString();
    for (const PropertyLine& line : m_propertyLines) {
        const bool keep
            = filter.isEmpty() || line.row.name.toLower().contains(filter) || line.row.value.toLower().contains(filter);
        line.widget->setHidden(!keep);
    }
}

QWidget* DevNodeInfoTool::openChangeWindow(const QString& propertyName)
{
    if (!m_inspected || !m_popup)
        return nullptr;
    std::unique_ptr<ChoiceBase> editor;
    if (propertyName == QLatin1String("padding")) {
        editor = ChoiceBase::forContentsMargins(m_inspected);
    } else if (propertyName == QLatin1String("fill")) {
        editor = std::make_unique<ColorChoice>(m_inspected, m_inspected->foregroundRole(), QStringLiteral("fill"));
    } else if (propertyName == QLatin1String("background")) {
        editor = std::make_unique<BackgroundChoice>(m_inspected);
    } else if (propertyName == QLatin1String("styleClass")) {
        editor = std::make_unique<ClassesChoice>(m_inspected);
    } else {
        const int index = m_inspected->metaObject()->indexOfProperty(propertyName.toLatin1().constData());
        if (index < 0 || isSecretProperty(m_inspected, propertyName.toLatin1().constData()))
            return nullptr;
        editor = ChoiceBase::forProperty(m_inspected, m_inspected->metaObject()->property(index));
    }
    if (!editor)
        return nullptr;
    // One change window at a time, owned by the pop-up.
    delete m_changeWindow.data();
    m_editor = std::move(editor);
    auto* window = new QWidget(m_popup, Qt::Tool);
    window->setObjectName(QStringLiteral("devChangeWindow"));
    markInspectorPart(window);
    window->setWindowTitle(m_editor->contextLabel());
    auto* layout = new QVBoxLayout(window);
    layout->addWidget(m_editor->choiceNode(window));
    auto* status = new QLabel(window);
    status->setObjectName(QStringLiteral("devChangeStatus"));
    status->setWordWrap(true);
    layout->addWidget(status);
    auto* buttons = new QHBoxLayout;
    buttons->setSpacing(5);
    const bool bound = m_editor->isBound();
    auto* set = new QPushButton(bound ? QStringLiteral("Bound") : QStringLiteral("Set"), window);
    set->setObjectName(QStringLiteral("devChangeSet"));
    set->setDefault(true);
    set->setEnabled(!bound);
    if (bound)
        set->setToolTip(QStringLiteral("Cannot set a bound value..."));
    auto* close = new QPushButton(QStringLiteral("Close"), window);
    close->setObjectName(QStringLiteral("devChangeClose"));
    close->setAutoDefault(false);
    buttons->addStretch(1);
    buttons->addWidget(set);
    buttons->addWidget(close);
    buttons->addStretch(1);
    layout->addLayout(buttons);
    // Set keeps the window open with what was entered; Close only hides it.
    connect(set, &QPushButton::clicked, this, [this] { applyChange(); });
    connect(close, &QPushButton::clicked, window, &QWidget::hide);
    m_changeWindow = window;
    // Beside the pop-up, on its right when there is room, else on its left.
    window->adjustSize();
    const QRect popup = m_popup->frameGeometry();
    QRect wanted(QPoint(popup.right() + 8, popup.top()), window->size());
    if (QScreen* screen = m_popup->screen(); screen && wanted.right() > screen->availableGeometry().right())
        wanted.moveRight(popup.left() - 8);
    window->setGeometry(keptOnScreen(wanted));
    window->show();
    return window;
}

std::optional<QString> DevNodeInfoTool::applyChange()
{
    if (!m_editor || !m_changeWindow)
        return QStringLiteral("No change window is open");
    const std::optional<QString> failure = m_editor->setValue();
    if (auto* status = m_changeWindow->findChild<QLabel*>(QStringLiteral("devChangeStatus")))
        status->setText(failure.value_or(QStringLiteral("Set.")));
    if (failure)
        log()->warn("Inspector could not set a value: {}", *failure);
    return failure;
}

void DevNodeInfoTool::glow(QWidget* node)
{
    if (node && node->isVisible() && node->window())
        new GlowOverlay(node);
}

void DevNodeInfoTool::animateBanner()
{
    if (!m_popup || !m_banner || !m_inspected)
        return;
    QString name = shortTypeName(m_inspected);
    if (!m_inspected->objectName().isEmpty())
        name += QStringLiteral(" (ID: ") + m_inspected->objectName() + u')';
    auto* banner = static_cast<NameBanner*>(m_banner);
    banner->setText(name);
    banner->setScale(1.0);
    const QPoint centre((m_popup->width() - m_banner->width()) / 2, (m_popup->height() - m_banner->height()) / 2);
    m_banner->move(centre);
    m_banner->show();
    m_banner->raise();
    delete m_bannerAnimation.data();
    auto* fade = new QGraphicsOpacityEffect(m_banner);
    m_banner->setGraphicsEffect(fade);
    auto* group = new QParallelAnimationGroup(m_banner);
    m_bannerAnimation = group;
    auto* opacity = new QPropertyAnimation(fade, "opacity", group);
    opacity->setDuration(1500);
    opacity->setStartValue(1.0);
    opacity->setEndValue(0.0);
    auto* move = new QPropertyAnimation(m_banner, "pos", group);
    move->setDuration(1500);
    move->setStartValue(centre);
    move->setEndValue(QPoint(0, 0));
    // Shrinks to a tenth about its centre while it moves and fades.
    auto* shrink = new QVariantAnimation(group);
    shrink->setDuration(1500);
    shrink->setStartValue(1.0);
    shrink->setEndValue(0.1);
    connect(shrink, &QVariantAnimation::valueChanged, banner,
        [banner](const QVariant& value) { banner->setScale(value.toDouble()); });
    group->addAnimation(move);
    group->addAnimation(opacity);
    group->addAnimation(shrink);
    QPointer<QWidget> shown(m_banner);
    connect(group, &QAbstractAnimation::finished, m_banner, [shown] {
        if (shown)
            shown->hide();
    });
    group->start(QAbstractAnimation::DeleteWhenStopped);
}

} // namespace orvanta::gui::dev
