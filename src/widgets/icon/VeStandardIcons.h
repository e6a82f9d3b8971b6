/*
 * Declares a closed set of icon constants from one macro list. The list is expanded here into the
 * Id enumerators and the static members, and in the source file into the members' definitions and
 * the table of glyph icons. Since the four expansions read the same list in the same order, the
 * number of a constant, its Id and its table index agree without further bookkeeping. A constant
 * carries just that number, while strings, glyphs and colours stay in the table, so constants are
 * cheap to copy and need no font lookup until the table is asked for.
 */
#pragma once

#include "widgets/icon/GlyphIconSet.h"

#include <QtCore/QList>
#include <QtCore/QString>
#include <optional>
#include <vector>

// A forward declaration is enough, as the header uses the class only through pointers; code that
// calls methods on the buttons includes QToolButton itself.
class QToolButton;

// The standard icons: constant, Material Design Icons 5.8.55 glyph name and
// colour as 0xRRGGBB (-1: none, the style sheets colour it).
// clang-format off
#define ORVANTA_VE_STANDARD_ICONS(X) \
    X(ADD, "plus", -1) \
    X(ADD_ABBREVIATION, "playlist-plus", -1) \
    X(ADD_CIRCLE_OUTLINE, "plus-circle-outline", -1) \
    X(ADD_FILLED, "plus-circle", -1) \
    X(ALERT_CIRCLE, "alert-circle", -1) \
    X(ALERT_CIRCLE_CHECK, "alert-circle-check", -1) \
    X(ALERT_CIRCLE_OUTLINE, "alert-circle-outline", -1) \
    X(APPLICATION_GENERIC, "application", -1) \
    X(ARTICLE, "file-document", -1) \
    X(ATTACH_FILE, "paperclip", -1) \
    X(BLOG, "rss", -1) \
    X(BOOK, "book-open-page-variant", -1) \
    X(BROOM, "broom", -1) \
    X(CASE_SENSITIVE, "alphabetical", -1) \
    X(CHECK, "check", -1) \
    X(CHECKBOX_BLANK_CIRCLE_OUTLINE, "checkbox-blank-circle-outline", -1) \
    X(CHECKBOX_MARKED_CIRCLE_OUTLINE, "checkbox-marked-circle-outline", -1) \
    X(CLOSE, "close-circle", -1) \
    X(CLOSE_CIRCLE, "close-circle", 0xFF0000) \
    X(CODE_BRACES, "code-braces", -1) \
    X(COMMENT, "comment", -1) \
    X(CONNECT_DB, "cloud-upload", -1) \
    X(CONNECT_OPEN_OFFICE, "open-in-app", -1) \
    X(CONSOLE, "console", -1) \
    X(COPY, "content-copy", -1) \
    X(CUT, "content-cut", -1) \
    X(DATABASE, "database", -1) \
    X(DATE_PICKER, "calendar", -1) \
    X(REFRESH, "refresh", -1) \
    X(DELETE_ENTRY, "delete", -1) \
    X(DELETE_FILE, "delete-forever", -1) \
    X(DONATE, "gift", -1) \
    X(DOWN, "arrow-down", -1) \
    X(DOWNLOAD, "download", -1) \
    X(DOWNLOAD_FILE, "download", -1) \
    X(DUPLICATE, "content-duplicate", -1) \
    X(EARTH, "earth", -1) \
    X(EDIT, "pencil", -1) \
    X(EMAIL, "email", -1) \
    X(ENTRY_TYPE, "pencil", -1) \
    X(WARNING, "alert", -1) \
    X(ERROR, "alert-circle", -1) \
    X(EXPORT, "call-made", -1) \
    X(EXPORT_TO_CLIPBOARD, "clipboard-arrow-left", -1) \
    X(FACEBOOK, "facebook", -1) \
    X(FETCH_BY_IDENTIFIER, "clipboard-arrow-down", -1) \
    X(FETCH_FULLTEXT, "search-web", -1) \
    X(FILE, "file-outline", -1) \
    X(FILE_EXCEL, "file-excel", -1) \
    X(FILE_MULTIPLE, "file-multiple", -1) \
    X(FILE_POWERPOINT, "file-powerpoint", -1) \
    X(FILE_SEARCH, "file-find", -1) \
    X(FILE_TEXT, "file-document", -1) \
    X(FILE_WORD, "file-word", -1) \
    X(FILE_EYE, "file-eye", -1) \
    X(FILTER, "filter", -1) \
    X(FILTER_OUTLINE, "filter-outline", -1) \
    X(FIND_DUPLICATES, "code-equal", -1) \
    X(FIT_SINGLE_PAGE, "note", -1) \
    X(FIT_WIDTH, "arrow-expand-all", -1) \
    X(FOLDER, "folder-outline", -1) \
    X(FORUM, "forum", -1) \
    X(FULLTEXT, "file-eye", -1) \
    X(GITHUB, "github", -1) \
    X(HELP, "help-circle", -1) \
    X(HELP_CIRCLE, "help-circle", -1) \
    X(HELP_CIRCLE_OUTLINE, "help-circle-outline", -1) \
    X(HOME, "home", -1) \
    X(IMPORT, "call-received", -1) \
    X(INFORMATION, "information", -1) \
    X(KEEP_ON_TOP, "pin", -1) \
    X(KEEP_ON_TOP_OFF, "pin-off-outline", -1) \
    X(KEY_BINDINGS, "keyboard", -1) \
    X(LEFT, "arrow-left-bold", -1) \
    X(LINK, "link", -1) \
    X(PASSWORD_REVEALED, "eye", -1) \
    X(LINK_VARIANT, "link-variant", -1) \
    X(LINKED_FILE_ADD, "plus", -1) \
    X(LIST_MOVE_DOWN, "chevron-down", -1) \
    X(LIST_MOVE_LEFT, "chevron-left", -1) \
    X(LIST_MOVE_RIGHT, "chevron-right", -1) \
    X(LIST_MOVE_UP, "chevron-up", -1) \
    X(LOOKUP_IDENTIFIER, "search-web", -1) \
    X(MAKE_KEY, "key-variant", -1) \
    X(MEMORYSTICK, "usb-flash-drive-outline", -1) \
    X(NOTEBOOK, "notebook", -1) \
    X(MOVE_TAB_ARROW, "arrow-up-bold", -1) \
    X(NEW, "folder-plus", -1) \
    X(NEW_FILE, "plus", -1) \
    X(NEW_GROUP, "plus", -1) \
    X(NEXT_DOWN, "chevron-down", -1) \
    X(NEXT_RIGHT, "chevron-right", -1) \
    X(OPEN, "folder-outline", -1) \
    X(OPEN_ABBREVIATION_LIST, "folder-outline", -1) \
    X(OPEN_LINK, "open-in-new", -1) \
    X(OPEN_LIST, "folder-open-outline", -1) \
    X(OPTIONAL, "label-outline", -1) \
    X(OWNER, "account", -1) \
    X(EYE, "eye", -1) \
    X(EYE_OUTLINE, "eye-outline", -1) \
    X(EYE_OFF_OUTLINE, "eye-off-outline", -1) \
    X(PDF_FILE, "file-pdf", -1) \
    X(PDF_METADATA_READ, "format-align-top", -1) \
    X(PDF_METADATA_WRITE, "format-align-bottom", -1) \
    X(PICTURE, "file-image", -1) \
    X(PREFERENCES, "cog", -1) \
    X(PREVIOUS_LEFT, "chevron-left", -1) \
    X(PREVIOUS_UP, "chevron-up", -1) \
    X(PRINTED, "printer", -1) \
    X(PRIORITY, "flag", -1) \
    X(HOSPITAL_BOX, "hospital-box", -1) \
    X(PRIORITY_HIGH, "flag", 0xFF0000) \
    X(PRIORITY_LOW, "flag", 0x6FCC75) \
    X(PRIORITY_MEDIUM, "flag", 0xFFA500) \
    X(QUALITY, "certificate", -1) \
    X(QUALITY_ASSURED, "certificate", -1) \
    X(REDO, "redo", -1) \
    X(REG_EX, "regex", -1) \
    X(RELEVANCE, "star-circle", -1) \
    X(REMOVE, "minus-box", -1) \
    X(REMOVE_ABBREVIATION, "playlist-minus", -1) \
    X(REMOVE_ABBREVIATION_LIST, "minus", -1) \
    X(REMOVE_LINK, "link-off", -1) \
    X(REMOVE_NOBOX, "minus", -1) \
    X(REMOVE_ROW, "server-minus", -1) \
    X(RENAME, "rename-box", -1) \
    X(REQUIRED, "label", -1) \
    X(RIGHT, "arrow-right-bold", -1) \
    X(SAVE, "content-save", -1) \
    X(SAVE_ALL, "content-save-all", -1) \
    X(SEARCH, "magnify", -1) \
    X(SELECTORS, "star-settings", -1) \
    X(SHOW_PREFERENCES_LIST, "view-list", -1) \
    X(SOURCE, "code-braces", -1) \
    X(SUCCESS, "check-circle", -1) \
    X(TOGGLE_ABBREVIATION, "format-align-center", -1) \
    X(TWITTER, "twitter", -1) \
    X(UNDO, "undo", -1) \
    X(UP, "arrow-up", -1) \
    X(VIEW_JOURNAL_INFO, "information-variant", -1) \
    X(WARN_CIRCLE, "alert-circle", -1)
// clang-format on

namespace orvanta::widgets::icon {

// The fixed vocabulary of general-purpose icons, in the order of values().
// Each constant is a small value naming its place in the table; its glyph
// icon is built on the first use of the set.
class VeStandardIcons final : public GlyphIconSet<VeStandardIcons>
{
public:
    // The enumerators count up from 0 in list order: ADD is 0, ADD_ABBREVIATION 1,
    // ADD_CIRCLE_OUTLINE 2. An entry put in the middle moves all later numbers up by one, so a
    // number is good only within one build; the name is the form to store. Names must be unique
    // identifiers, but glyphs may repeat: CLOSE (17) and CLOSE_CIRCLE (18) both draw
    // "close-circle", the second in red.
    enum class Id : int {
#define ORVANTA_VE_ID(name, glyph, color) name,
        ORVANTA_VE_STANDARD_ICONS(ORVANTA_VE_ID)
#undef ORVANTA_VE_ID
    };

// These can only be declared here, because the class is still incomplete inside its own body and a
// constexpr member of its own type would need the complete one. The definitions in the source file
// give each its ordinal. A new list entry therefore needs no further edit, but the list line
// before it must end in a backslash, or the macro stops there.
#define ORVANTA_VE_DECLARE(name, glyph, color) static const VeStandardIcons name;
    ORVANTA_VE_STANDARD_ICONS(ORVANTA_VE_DECLARE)
#undef ORVANTA_VE_DECLARE

    static constexpr const char* kSetName = "VeStandardIcons";

    // Copying is public although making a new value from a number is not, so a holder such as
    // VeIconView can keep a constant by value and assign another to it later. The static members
    // are const and cannot be reassigned.
    constexpr VeStandardIcons(const VeStandardIcons&) = default;
    constexpr VeStandardIcons& operator=(const VeStandardIcons&) = default;

    // Reverses the int(Id::name) conversion the constants are defined with: ordinal 4 gives
    // Id::ALERT_CIRCLE. The result is a plain enum value and so can serve as a case label, which
    // an object of this class cannot.
    Id id() const
    {
        return Id(ordinal());
    }
    // An icon button: no text, the icon, style classes "button" and "icon-button".
    QToolButton* asButton(QWidget* parent = nullptr) const;
    // An icon button whose only style class is "icon-button", so no rule for
    // plain buttons matches it.
    QToolButton* asButtonNoBorderAccent(QWidget* parent = nullptr) const;

private:
    // The base template needs this to reach the private constructor and table() of the class it is
    // instantiated for.
    friend class GlyphIconSet<VeStandardIcons>;
    // Being private, it keeps other code from making a value whose number has no table entry. The
    // number is not checked here, so whoever calls it must pass one from 0 up to, but not
    // including, the size of the table.
    constexpr explicit VeStandardIcons(int ordinal)
        : GlyphIconSet(ordinal)
    { }
    // Entries stand in ordinal order, with the constant's name as text beside its icon. The vector
    // lives in a function and not in a static member, so its glyph lookups wait for the first call
    // and do not depend on the order of static initialization. The returned reference stays valid
    // for later calls, as the vector is built once and not changed afterwards.
    static const std::vector<GlyphIconEntry>& table();
};

} // namespace orvanta::widgets::icon
