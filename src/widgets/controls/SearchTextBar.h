#pragma once

#include "widgets/controls/CustomTextField.h"

#include <QtCore/QPointer>
#include <QtCore/QTimer>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPlainTextEdit>
#include <QtWidgets/QToolButton>
#include <chrono>

namespace orvanta::widgets::controls {

// Finds a text in one code editor and steps through the hits. 400 ms after the
// search text last changed, every case-insensitive occurrence is found, the
// first selected and "1 of n found" shown; the arrows and Enter step through
// the hits, wrapping around.
class SearchTextBar : public QWidget
{
    Q_OBJECT

public:
    static constexpr std::chrono::milliseconds kPause { 400 };

    explicit SearchTextBar(QWidget* parent = nullptr);
    explicit SearchTextBar(QPlainTextEdit* codeArea, QWidget* parent = nullptr);

    // Attaches another editor (or none) and searches it at once when the
    // search field holds text.
    void setCodeArea(QPlainTextEdit* codeArea);
    QPlainTextEdit* getCodeArea() const { return m_codeArea; }

    void performSearch(QPlainTextEdit* codeArea, const QString& searchText, QLabel* countLabel);
    void scrollToAndHighlight(QPlainTextEdit* codeArea, int position, int length);
    void searchDown();
    void searchUp();

    CustomTextField* getSearchField() const { return m_searchField; }
    QLabel* getCountLabel() const { return m_countLabel; }
    QToolButton* getUpButton() const { return m_up; }
    QToolButton* getDownButton() const { return m_down; }
    const QList<int>& getHits() const { return m_hits; }
    int getCurrentHit() const { return m_currentHit; }
    // True while typed text waits for the pause before it is searched.
    bool isSearchPending() const { return m_pause.isActive(); }

private:
    void init();
    void showHit();
    static QString foundText(int count);

    CustomTextField* m_searchField = nullptr;
    QLabel* m_countLabel = nullptr;
    QToolButton* m_up = nullptr;
    QToolButton* m_down = nullptr;
    QPointer<QPlainTextEdit> m_codeArea;
    QList<int> m_hits;
    int m_currentHit = -1;
    QTimer m_pause;
};

} // namespace orvanta::widgets::controls
