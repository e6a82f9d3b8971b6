/*
 * Carries the settings of a key/value table from the code that wants one to the view that shows
 * it. The setters of the nested builder fill a private options object and return the builder, so
 * calls can be chained, and build() hands out a copy. The finished options offer getters only.
 * Nothing is checked on the way: a function that was never set stays empty, and a text that was
 * never set is an empty string.
 */
#pragma once

#include "common/binding/ObservableListProperty.h"

#include <QtCore/QString>
#include <functional>
#include <optional>

namespace orvanta::widgets::controls::table {

// How a key/value table gets its rows and shows them; made with its builder.
template <typename T> class KeyValueTableOptions
{
public:
    // An absent text shows empty and reads "null" in the filter and the copy.
    using TextFunction = std::function<std::optional<QString>(const T&)>;
    // Fills the item list: once when the view is built, again on every refresh.
    using RetrieveLogic = std::function<void(common::binding::ObservableListProperty<T>&)>;

    // Being nested, it may write the private fields of the options directly, so the options class
    // needs no setters. The setters can be called in any order, and a second call of the same one
    // replaces the first value.
    class KeyValueTableOptionsBuilder
    {
    public:
        KeyValueTableOptionsBuilder& nameFunction(TextFunction f)
        {
            m_options.m_nameFunction = std::move(f);
            return *this;
        }
        KeyValueTableOptionsBuilder& valueFunction(TextFunction f)
        {
            m_options.m_valueFunction = std::move(f);
            return *this;
        }
        KeyValueTableOptionsBuilder& retrieveLogic(RetrieveLogic logic)
        {
            m_options.m_retrieveLogic = std::move(logic);
            return *this;
        }
        // The column titles.
        KeyValueTableOptionsBuilder& columnKey(QString title)
        {
            m_options.m_columnKey = std::move(title);
            return *this;
        }
        KeyValueTableOptionsBuilder& columnValue(QString title)
        {
            m_options.m_columnValue = std::move(title);
            return *this;
        }
        KeyValueTableOptionsBuilder& searchFieldPromptText(QString text)
        {
            m_options.m_searchFieldPromptText = std::move(text);
            return *this;
        }
        // The text the table shows while it has no rows.
        KeyValueTableOptionsBuilder& tablePlaceholderText(QString text)
        {
            m_options.m_tablePlaceholderText = std::move(text);
            return *this;
        }
        KeyValueTableOptionsBuilder& allowRefresh(bool allow)
        {
            m_options.m_allowRefresh = allow;
            return *this;
        }
        // The copy is independent of the builder, which can be changed and built again without
        // touching options already handed out.
        KeyValueTableOptions build() const { return m_options; }

        // A function shows as "function" when set and "null" when empty, while the texts are
        // inserted as they are. A fresh builder given only columnKey("Name") thus yields
        // "nameFunction=null", "columnKey=Name" and "allowRefresh=false" among its parts.
        QString toString() const
        {
            auto function = [](bool set) { return set ? QStringLiteral("function") : QStringLiteral("null"); };
            return QStringLiteral("KeyValueTableOptions.KeyValueTableOptionsBuilder(nameFunction=")
                + function(bool(m_options.m_nameFunction)) + QStringLiteral(", valueFunction=")
                + function(bool(m_options.m_valueFunction)) + QStringLiteral(", retrieveLogic=")
                + function(bool(m_options.m_retrieveLogic)) + QStringLiteral(", columnKey=") + m_options.m_columnKey
                + QStringLiteral(", columnValue=") + m_options.m_columnValue
                + QStringLiteral(", searchFieldPromptText=") + m_options.m_searchFieldPromptText
                + QStringLiteral(", tablePlaceholderText=") + m_options.m_tablePlaceholderText
                + QStringLiteral(", allowRefresh=")
                + (m_options.m_allowRefresh ? QStringLiteral("true") : QStringLiteral("false")) + QStringLiteral(")");
        }

    private:
        // A member of the enclosing type is possible only because that type is a template: the
        // nested class is instantiated when first used, and by then the options class is complete.
        // In a plain class this line would not compile.
        KeyValueTableOptions m_options;
    };

    static KeyValueTableOptionsBuilder builder() { return {}; }

    // The getters return references into this object, so a caller that outlives the options must
    // copy what it needs.
    const TextFunction& getNameFunction() const { return m_nameFunction; }
    const TextFunction& getValueFunction() const { return m_valueFunction; }
    const RetrieveLogic& getRetrieveLogic() const { return m_retrieveLogic; }
    const QString& getColumnKey() const { return m_columnKey; }
    const QString& getColumnValue() const { return m_columnValue; }
    const QString& getSearchFieldPromptText() const { return m_searchFieldPromptText; }
    const QString& getTablePlaceholderText() const { return m_tablePlaceholderText; }
    bool isAllowRefresh() const { return m_allowRefresh; }

private:
    TextFunction m_nameFunction;
    TextFunction m_valueFunction;
    RetrieveLogic m_retrieveLogic;
    QString m_columnKey;
    QString m_columnValue;
    QString m_searchFieldPromptText;
    QString m_tablePlaceholderText;
    // Without a call of allowRefresh(true) the view creates no refresh button.
    bool m_allowRefresh = false;
};

} // namespace orvanta::widgets::controls::table
