#pragma once

#include "common/desktop/ClipBoardManager.h"
#include "widgets/controls/table/KeyValueRowFilter.h"
#include "widgets/controls/table/KeyValueTableOptions.h"

namespace orvanta::widgets::controls::table {

// The items of a key/value table and the copying of one row.
template <typename T> class KeyValueTableViewModel
{
public:
    // Runs the retrieve logic once.
    KeyValueTableViewModel(common::desktop::ClipBoardManager& clipboard, KeyValueTableOptions<T> options)
        : m_retrieveLogic(options.getRetrieveLogic())
        , m_options(std::move(options))
        , m_clipboard(clipboard)
    {
        refresh();
    }

    common::binding::ObservableListProperty<T>& itemListProperty() { return m_items; }
    const KeyValueTableOptions<T>& options() const { return m_options; }

    void refresh()
    {
        if (m_retrieveLogic) {
            m_retrieveLogic(m_items);
        }
    }

    // Puts "key = value" on the clipboard (an absent text reads "null").
    void copy(const T& item)
    {
        m_clipboard.setContent(KeyValueRowFilter::copyLine(
            text(m_options.getNameFunction(), item), text(m_options.getValueFunction(), item)));
    }

    static std::optional<QString> text(const typename KeyValueTableOptions<T>::TextFunction& function, const T& item)
    {
        return function ? function(item) : std::nullopt;
    }

private:
    common::binding::ObservableListProperty<T> m_items;
    typename KeyValueTableOptions<T>::RetrieveLogic m_retrieveLogic;
    KeyValueTableOptions<T> m_options;
    common::desktop::ClipBoardManager& m_clipboard;
};

} // namespace orvanta::widgets::controls::table
