/*
 * Searches a plain text editor from a row made of a field, two arrows and a count label. Typing
 * restarts m_pause, whose timeout runs performSearch(); this fills m_hits with character offsets
 * and selects the first. The arrows and Enter only move m_currentHit through that list and do not
 * search again. The list is a snapshot, not adjusted when the editor's text changes, and
 * m_currentHit is -1 exactly while it is empty.
 */
#include "widgets/controls/SearchTextBar.h"

#include "common/localization/Localization.h"
#include "widgets/controls/ControlIcons.h"
#include "widgets/util/NodeUtils.h"

#include <QtWidgets/QHBoxLayout>

namespace orvanta::widgets::controls {

using common::localization::Localization;

SearchTextBar::SearchTextBar(QWidget* parent)
    : QWidget(parent)
{
    init();
}

SearchTextBar::SearchTextBar(QPlainTextEdit* codeArea, QWidget* parent)
    : SearchTextBar(parent)
{
    m_codeArea = codeArea;
}

QString SearchTextBar::foundText(int count)
{
    return Localization::lang("%0 found", count);
}

void SearchTextBar::init()
{
    util::NodeUtils::addStyleClass(this, QStringLiteral("search-text-bar"));
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(5);
    layout->setAlignment(Qt::AlignCenter);

    // The widgets are created without parents; the layouts adopt them when they are added.
    m_searchField = new CustomTextField(true);
    m_searchField->setObjectName(QStringLiteral("searchField"));
    m_searchField->setPlaceholderText(Localization::lang("Search for text..."));

    auto* arrows = new QWidget;
    util::NodeUtils::addStyleClass(arrows, QStringLiteral("search-text-bar-arrows"));
    auto* arrowsLayout = new QHBoxLayout(arrows);
    arrowsLayout->setContentsMargins(0, 0, 0, 0);
    arrowsLayout->setSpacing(0);
    const auto arrowButton = [](const QString& icon, const QString& name) {
        auto* button = new QToolButton;
        button->setObjectName(name);
        button->setIcon(ControlIcons::icon(icon));
        button->setAutoRaise(true);
        util::NodeUtils::addStyleClass(button, QStringLiteral("icon-button"));
        return button;
    };
    m_up = arrowButton(QStringLiteral("UP"), QStringLiteral("searchUp"));
    m_down = arrowButton(QStringLiteral("DOWN"), QStringLiteral("searchDown"));
    arrowsLayout->addWidget(m_up);
    arrowsLayout->addWidget(m_down);

    m_countLabel = new QLabel(foundText(0));
    util::NodeUtils::addStyleClass(m_countLabel, QStringLiteral("search-text-bar-count-label"));
    // Room for a long count, so the field keeps its width while searching;
    // measured in the label's own (smaller) font, which polishing gives it.
    m_countLabel->ensurePolished();
    m_countLabel->setMinimumWidth(
        m_countLabel->fontMetrics().horizontalAdvance(Localization::lang("%0 of %1 found", 9999, 9999)));

    layout->addWidget(m_searchField, 1);
    layout->addWidget(arrows);
    layout->addWidget(m_countLabel);

    m_pause.setSingleShot(true);
    m_pause.setInterval(kPause);
    // Each change restarts the single-shot timer: three letters typed 100 ms apart cause one
    // search, 400 ms after the third.
    connect(m_searchField, &QLineEdit::textChanged, &m_pause, qOverload<>(&QTimer::start));
    connect(
        &m_pause, &QTimer::timeout, this, [this] { performSearch(m_codeArea, m_searchField->text(), m_countLabel); });
    connect(m_searchField, &QLineEdit::returnPressed, this, &SearchTextBar::searchDown);
    connect(m_down, &QToolButton::clicked, this, &SearchTextBar::searchDown);
    connect(m_up, &QToolButton::clicked, this, &SearchTextBar::searchUp);
}

void SearchTextBar::setCodeArea(QPlainTextEdit* codeArea)
{
    m_codeArea = codeArea;
    // The old hits are offsets into the previous editor. They are dropped here because
    // performSearch() returns without touching them when there is no editor.
    m_hits.clear();
    m_currentHit = -1;
    m_countLabel->setText(foundText(0));
    if (m_searchField->text().isEmpty()) {
        return;
    }
    performSearch(m_codeArea, m_searchField->text(), m_countLabel);
}

void SearchTextBar::performSearch(QPlainTextEdit* codeArea, const QString& searchText, QLabel* countLabel)
{
    if (codeArea == nullptr) {
        return;
    }
    m_hits.clear();
    m_currentHit = -1;
    // An empty text matches at every offset and would advance the loop below by 0, so it would
    // never end.
    if (searchText.isEmpty()) {
        countLabel->setText(foundText(0));
        return;
    }
    // Case-insensitive on the text itself, so offsets are those of the editor.
    const QString text = codeArea->toPlainText();
    // Each step skips the whole match, so hits do not overlap: "aa" in "aaaa" is found at 0 and 2,
    // not at 1.
    for (qsizetype at = text.indexOf(searchText, 0, Qt::CaseInsensitive); at >= 0;
         at = text.indexOf(searchText, at + searchText.size(), Qt::CaseInsensitive)) {
        m_hits << int(at);
    }
    // In the bar's own label this count stays only when nothing was found; the jump to the first
    // hit replaces it with the "1 of n" form.
    countLabel->setText(foundText(int(m_hits.size())));
    if (!m_hits.isEmpty()) {
        m_currentHit = 0;
        scrollToAndHighlight(codeArea, m_hits.first(), int(searchText.size()));
    }
}

void SearchTextBar::scrollToAndHighlight(QPlainTextEdit* codeArea, int position, int length)
{
    if (codeArea == nullptr) {
        return;
    }
    // A hit of an older text may reach beyond the current one.
    const int end = std::max(0, codeArea->document()->characterCount() - 1);
    const int from = std::clamp(position, 0, end);
    const int to = std::clamp(position + length, from, end);
    QTextCursor cursor(codeArea->document());
    cursor.setPosition(from);
    // Keeping the anchor at the start turns the move into a selection of the hit.
    cursor.setPosition(to, QTextCursor::KeepAnchor);
    codeArea->setTextCursor(cursor);
    codeArea->ensureCursorVisible();
    m_countLabel->setText(Localization::lang("%0 of %1 found", m_currentHit + 1, int(m_hits.size())));
}

void SearchTextBar::searchDown()
{
    if (m_hits.isEmpty()) {
        return;
    }
    // Wraps at the end: with three hits, index 2 is followed by 0.
    m_currentHit = int((m_currentHit + 1) % m_hits.size());
    showHit();
}

void SearchTextBar::searchUp()
{
    if (m_hits.isEmpty()) {
        return;
    }
    // The size is added before the remainder because -1 % 3 is -1 in C++. From index 0 with three
    // hits, (0 - 1 + 3) % 3 gives 2.
    m_currentHit = int((m_currentHit - 1 + m_hits.size()) % m_hits.size());
    showHit();
}

void SearchTextBar::showHit()
{
    // The index must be valid here; both callers return early on an empty list, where m_currentHit
    // is -1.
    scrollToAndHighlight(m_codeArea, m_hits.at(m_currentHit), int(m_searchField->text().size()));
}

} // namespace orvanta::widgets::controls
