#include "gui/dev/DevNodeContent.h"

#include "gui/dev/ColorPicker.h"
#include "gui/dev/DevValueText.h"
#include "gui/dev/NumberText.h"
#include "gui/dev/PropertyEditors.h"
#include "widgets/controls/table/TooltipText.h"
#include "widgets/util/NodeUtils.h"

#include <QtCore/QDateTime>
#include <QtCore/QDebug>
#include <QtCore/QHash>
#include <QtCore/QPointer>
#include <QtCore/QTimer>
#include <QtGui/QClipboard>
#include <QtGui/QGuiApplication>
#include <QtGui/QMouseEvent>
#include <QtGui/QPainter>
#include <QtWidgets/QFrame>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QToolButton>
#include <QtWidgets/QToolTip>
#include <QtWidgets/QVBoxLayout>
#include <QtWidgets/QWidget>
#include <algorithm>
#include <exception>

namespace orvanta::gui::dev {

namespace {

const QString kHidden = QStringLiteral("******");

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

// A value a secondary click copies, with a "Copied: " confirmation.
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
        : QLabel(breakable(text), parent)
        , m_copyValue(std::move(copyValue))
        , m_context(context)
        , m_onClick(std::move(onClick))
    {
        setObjectName(QStringLiteral("devNodeLink"));
        // A long line wraps, so the grid's "+" column stays in view.
        setWordWrap(true);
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

// The text of a row whose value could not be read.
QString readFailure(const std::exception_ptr& failure)
{
    try {
        std::rethrow_exception(failure);
    } catch (const std::exception& e) {
        return QStringLiteral("read failed: ") + QString::fromUtf8(e.what());
    } catch (...) {
        return QStringLiteral("read failed");
    }
}

QLabel* boldLabel(const QString& text, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    QFont bold = label->font();
    bold.setBold(true);
    label->setFont(bold);
    return label;
}

} // namespace

DevNodeContent::DevNodeContent(QWidget* node, const QWidget* window, Actions actions)
    : m_node(node)
    , m_window(window)
    , m_actions(std::move(actions))
    , m_widget(new QWidget)
{
    DevInspectorUtil::markInspectorWidget(m_widget);
    auto* box = new QVBoxLayout(m_widget);
    box->setSpacing(5);
    box->setContentsMargins(10, 10, 10, 10);
    addHelp(box);

    auto* facts = new QGridLayout;
    facts->setHorizontalSpacing(10);
    facts->setVerticalSpacing(5);
    box->addLayout(facts);
    addFactRows(facts);

    auto* separator = new QFrame(m_widget);
    separator->setFrameShape(QFrame::HLine);
    box->addWidget(separator);
    addPropertyLines(box);
    box->addStretch(1);
}

QList<DevNodeContent::Row> DevNodeContent::propertyRows() const
{
    QList<Row> shown;
    for (const PropertyLine& line : m_propertyLines) {
        if (!line.widget->isHidden())
            shown.append(line.row);
    }
    return shown;
}

void DevNodeContent::filter(const QString& text)
{
    // Always against every row, so deleting characters widens the list again.
    const QString filter = text.trimmed().toLower();
    for (const PropertyLine& line : m_propertyLines) {
        const bool keep
            = filter.isEmpty() || line.row.name.toLower().contains(filter) || line.row.value.toLower().contains(filter);
        line.widget->setHidden(!keep);
    }
}

void DevNodeContent::addHelp(QVBoxLayout* box)
{
    for (const char* help :
        { "In your UI: middle click to select a widget | CTRL + middle click to select its parent | "
          "CTRL + ALT + middle click to hide it.",
            "In this popup: right click to copy | left click a parent or child to select it | click a + to "
            "change a property." }) {
        auto* line = boldLabel(QString::fromLatin1(help), m_widget);
        line->setWordWrap(true);
        box->addWidget(line);
    }
    auto* separator = new QFrame(m_widget);
    separator->setFrameShape(QFrame::HLine);
    box->addWidget(separator);
}

void DevNodeContent::addPropertyLines(QVBoxLayout* box)
{
    QWidget* node = m_node;
    const QMetaObject* meta = node->metaObject();
    QList<QMetaProperty> properties;
    for (int i = 0; i < meta->propertyCount(); ++i) {
        properties.append(meta->property(i));
    }
    std::sort(properties.begin(), properties.end(),
        [](const QMetaProperty& a, const QMetaProperty& b) { return qstrcmp(a.name(), b.name()) < 0; });
    for (const QMetaProperty& property : properties) {
        const bool secret = DevInspectorUtil::isSecretProperty(node, property.name());
        QString value;
        try {
            value = secret ? kHidden : DevValueText::valueText(property.read(node), property);
        } catch (...) {
            value = readFailure(std::current_exception());
        }
        const QString name = QString::fromLatin1(property.name());
        const QString declaredBy = QString::fromLatin1(property.enclosingMetaObject()->className());
        const bool editable = !secret && ChoiceBase::forProperty(node, property) != nullptr;
        auto* line = new QWidget(m_widget);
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
            QObject::connect(
                plus, &QToolButton::clicked, m_actions.context, [edit = m_actions.edit, name] { edit(name); });
            lineLayout->addWidget(plus);
        }
        box->addWidget(line);
        m_propertyLines.append({ Row { name, value, editable }, line });
    }
}

void DevNodeContent::addRow(
    QGridLayout* grid, const QString& name, const std::function<QString()>& value, const QString& editorName)
{
    QString text;
    try {
        text = value();
    } catch (...) {
        text = readFailure(std::current_exception());
    }
    auto* label = boldLabel(name, grid->parentWidget());
    label->setAlignment(Qt::AlignRight | Qt::AlignTop);
    grid->addWidget(label, m_row, 0);
    grid->addWidget(new CopyLabel(text, text, grid->parentWidget()), m_row, 1);
    addEditButton(grid, editorName);
    m_factRows.append(Row { name, text, !editorName.isEmpty() });
    ++m_row;
}

void DevNodeContent::addEditButton(QGridLayout* grid, const QString& editorName)
{
    if (editorName.isEmpty())
        return;
    auto* plus = new QToolButton(grid->parentWidget());
    plus->setText(QStringLiteral("+"));
    plus->setObjectName(QStringLiteral("devEdit_") + editorName);
    QObject::connect(
        plus, &QToolButton::clicked, m_actions.context, [edit = m_actions.edit, editorName] { edit(editorName); });
    grid->addWidget(plus, m_row, 2);
}

void DevNodeContent::addColourRow(
    QGridLayout* grid, const QString& name, const QColor& colour, const QString& editorName)
{
    // Shown as 0xrrggbbaa, copied as #RRGGBBAA; the sample copies the shown text.
    const QString text = ColorPicker::colourText(colour);
    auto* label = boldLabel(name, grid->parentWidget());
    label->setAlignment(Qt::AlignRight | Qt::AlignTop);
    grid->addWidget(label, m_row, 0);
    auto* value = new QWidget(grid->parentWidget());
    auto* layout = new QHBoxLayout(value);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(5);
    layout->addWidget(new CopyLabel(text, DevValueText::colourText(colour), value));
    layout->addWidget(new ColourSample(colour, value));
    layout->addStretch(1);
    grid->addWidget(value, m_row, 1);
    addEditButton(grid, editorName);
    m_factRows.append(Row { name, text, !editorName.isEmpty() });
    ++m_row;
}

void DevNodeContent::addLinks(QGridLayout* grid, const QString& label, const QList<QWidget*>& nodes, bool indented)
{
    auto* column = new QWidget(grid->parentWidget());
    auto* layout = new QVBoxLayout(column);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    QStringList names;
    const QStringList ancestors
        = indented && !nodes.isEmpty() ? DevInspectorUtil::ancestorLines(nodes.last()) : QStringList();
    int depth = 0;
    for (QWidget* node : nodes) {
        const QString text = indented ? ancestors.value(depth) : DevInspectorUtil::nodeName(node);
        QPointer<QWidget> target(node);
        layout->addWidget(new LinkLabel(
            text, DevInspectorUtil::fullTypeName(node), m_actions.context,
            [select = m_actions.select, target] {
                if (target)
                    select(target);
            },
            column));
        names << text;
        ++depth;
    }
    auto* title = boldLabel(label, grid->parentWidget());
    title->setAlignment(Qt::AlignRight | Qt::AlignTop);
    grid->addWidget(title, m_row, 0);
    grid->addWidget(column, m_row, 1);
    m_factRows.append(Row { label, names.join(u'\n'), false });
    ++m_row;
}

void DevNodeContent::addFactRows(QGridLayout* grid)
{
    QWidget* node = m_node;
    addRow(grid, QStringLiteral("Node:"), [node]() -> QString { return DevInspectorUtil::fullTypeName(node); });
    addRow(grid, QStringLiteral("Short type:"), [node]() -> QString { return DevInspectorUtil::shortTypeName(node); });
    addRow(
        grid, QStringLiteral("ID:"), [node]() -> QString { return node->objectName(); }, QStringLiteral("objectName"));
    // Stable for the widget's life.
    addRow(grid, QStringLiteral("hashCode():"),
        [node]() -> QString { return QString::number(quint32(qHash(reinterpret_cast<quintptr>(node)))); });
    QList<QWidget*> ancestors;
    for (QWidget* w = node; w; w = w->isWindow() ? nullptr : w->parentWidget()) {
        ancestors.prepend(w);
    }
    addLinks(grid, QStringLiteral("Parent(s):"), ancestors, true);
    addLinks(grid, QStringLiteral("Children:"), node->findChildren<QWidget*>(Qt::FindDirectChildrenOnly), false);
    if (node->metaObject()->indexOfProperty("text") >= 0) {
        const bool password = DevInspectorUtil::isPasswordField(node);
        addRow(
            grid, QStringLiteral("Text:"),
            [node, password]() -> QString { return password ? kHidden : node->property("text").toString(); },
            password ? QString() : QStringLiteral("text"));
    }
    addRow(grid, QStringLiteral("toString():"), [node]() -> QString {
        QString text;
        QDebug(&text).nospace().noquote() << node;
        return text;
    });
    addRow(grid, QStringLiteral("Font:"), [node]() -> QString { return node->font().toString(); });
    addColourRow(grid, QStringLiteral("Fill:"), node->palette().color(node->foregroundRole()), QStringLiteral("fill"));
    addColourRow(grid, QStringLiteral("Background:"), node->palette().color(node->backgroundRole()),
        QStringLiteral("background"));
    addRow(
        grid, QStringLiteral("Style:"), [node]() -> QString { return node->styleSheet(); },
        QStringLiteral("styleSheet"));
    addRow(grid, QStringLiteral("Generated CSS:"),
        [node]() -> QString { return DevInspectorUtil::generateClassSelectors(node); });
    addRow(
        grid, QStringLiteral("Classes:"),
        [node]() -> QString { return widgets::util::NodeUtils::styleClasses(node).join(QStringLiteral(", ")); },
        QStringLiteral("styleClass"));
    addRow(grid, QStringLiteral("States:"), [node]() -> QString { return DevValueText::states(node); });
    addRow(grid, QStringLiteral("Size:"), [node]() -> QString { return DevValueText::sizeText(node->size()); });
    addRow(
        grid, QStringLiteral("Padding:"),
        [node]() -> QString {
            const QMargins m = node->contentsMargins();
            return QStringLiteral("%1 %2 %3 %4").arg(m.top()).arg(m.right()).arg(m.bottom()).arg(m.left());
        },
        QStringLiteral("padding"));
    addRow(
        grid, QStringLiteral("Min size:"), [node]() -> QString { return DevValueText::sizeText(node->minimumSize()); });
    addRow(
        grid, QStringLiteral("Max size:"), [node]() -> QString { return DevValueText::sizeText(node->maximumSize()); });
    addRow(
        grid, QStringLiteral("Pref size:"), [node]() -> QString { return DevValueText::sizeText(node->sizeHint()); });
    addRow(
        grid, QStringLiteral("Visible:"),
        [node]() -> QString { return node->isVisible() ? QStringLiteral("true") : QStringLiteral("false"); },
        QStringLiteral("visible"));
    addRow(grid, QStringLiteral("Managed:"),
        [node]() -> QString { return node->isHidden() ? QStringLiteral("false") : QStringLiteral("true"); });
    addRow(grid, QStringLiteral("Layout:"),
        [node]() -> QString { return QStringLiteral("%1, %2").arg(node->x()).arg(node->y()); });
    addRow(grid, QStringLiteral("Properties:"), [node]() -> QString {
        QStringList entries;
        for (const QByteArray& name : node->dynamicPropertyNames()) {
            if (name.startsWith("DEV_MODE_") || name.startsWith("_q_"))
                continue;
            entries << QString::fromLatin1(name) + u'='
                    + DevValueText::valueText(node->property(name.constData()), QMetaProperty());
        }
        return entries.join(QStringLiteral(", "));
    });
    addRow(grid, QStringLiteral("Window:"), [node]() -> QString {
        const QWidget* window = node->window();
        return DevInspectorUtil::nodeName(window) + QStringLiteral(" \"") + window->windowTitle() + u'"';
    });
    addWindowRows(grid);
}

void DevNodeContent::addWindowRows(QGridLayout* grid)
{
    // The window that shows the inspector's root; a pop-up window has no title row.
    const QWidget* window = m_window;
    if (window->windowType() != Qt::Popup && window->windowType() != Qt::ToolTip) {
        addRow(grid, QStringLiteral("Stage title:"), [window]() -> QString { return window->windowTitle(); });
    }
    addRow(grid, QStringLiteral("Stage Width / height:"), [window]() -> QString {
        return NumberText::numberText(window->width()) + QStringLiteral(" / ")
            + NumberText::numberText(window->height());
    });
    addRow(grid, QStringLiteral("Stage showing:"),
        [window]() -> QString { return window->isVisible() ? QStringLiteral("true") : QStringLiteral("false"); });
    addRow(grid, QStringLiteral("Updated at:"),
        []() -> QString { return QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")); });
}

} // namespace orvanta::gui::dev
