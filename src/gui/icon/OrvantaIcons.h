/*
 * Declares the application's icon set from a single macro list, which is expanded several times to
 * give the ids, the constants, their definitions and the table entries. Because each expansion
 * follows the list's order, a constant's ordinal, its id and its position in the table agree. To
 * add an icon, add one line to the list. A repeated constant name fails to compile, whereas a
 * description that no font handler can resolve shows up only at run time, as an exception when the
 * table is first built.
 */
#pragma once

#include "widgets/icon/GlyphIconSet.h"

#include <QtCore/QList>
#include <QtCore/QString>
#include <optional>
#include <vector>

// Declared in the global namespace, where Qt defines it; inside orvanta::gui::icon it would name a
// different type. The declaration is enough here because asButton() deals only in pointers.
class QToolButton;

// The application's icons: constant, glyph description ("mdi-" and a
// Material Design Icons 5.8.55 name, or "twk-" and a glyph of the
// application's own font) and colour as 0xRRGGBB (-1: none).
// clang-format off
#define ORVANTA_APP_ICONS(X) \
    X(ALPHA_O_BOX_OUTLINE, "mdi-alpha-o-box-outline", -1) \
    X(ALPHA_T_BOX_OUTLINE, "mdi-alpha-t-box-outline", -1) \
    X(ALPHA_B_BOX_OUTLINE, "mdi-alpha-b-box-outline", -1) \
    X(ALPHA_S_BOX_OUTLINE, "mdi-alpha-s-box-outline", -1) \
    X(ALPHA_C_BOX_OUTLINE, "mdi-alpha-c-box-outline", -1) \
    X(ALPHA_A_BOX_OUTLINE, "mdi-alpha-a-box-outline", -1) \
    X(ALPHA_K_BOX_OUTLINE, "mdi-alpha-k-box-outline", -1) \
    X(TW_EDIT_ENTRY, "mdi-tooltip-edit", -1) \
    X(TW_EDIT_STRINGS, "mdi-tooltip-text", -1) \
    X(TW_FOLDER, "mdi-folder-outline", -1) \
    X(REMOVE, "mdi-minus-box", -1) \
    X(REMOVE_NOBOX, "mdi-minus", -1) \
    X(FILE, "mdi-file-outline", -1) \
    X(PDF_FILE, "mdi-file-pdf", -1) \
    X(DOI, "mdi-barcode-scan", -1) \
    X(DUPLICATE, "mdi-content-duplicate", -1) \
    X(EDIT, "mdi-pencil", -1) \
    X(APACHE_KAFKA, "mdi-apache-kafka", -1) \
    X(WINDOW_MINIMIZE, "mdi-window-minimize", -1) \
    X(CLOSE, "mdi-close-circle", -1) \
    X(REDO, "mdi-redo", -1) \
    X(UNDO, "mdi-undo", -1) \
    X(REFRESH, "mdi-refresh", -1) \
    X(MEMORYSTICK, "mdi-usb-flash-drive-outline", -1) \
    X(DELETE, "mdi-delete", -1) \
    X(SEARCH, "mdi-magnify", -1) \
    X(CONSUMER_OFFSET_RESET, "mdi-account-edit", -1) \
    X(CONSUMER_DELETE, "mdi-delete", -1) \
    X(SCHEMA_EDIT, "mdi-cog", -1) \
    X(SCHEMA_CREATE, "mdi-plus-box", -1) \
    X(SCHEMA_DELETE, "mdi-delete", -1) \
    X(TOPIC_EDIT_SETTINGS, "mdi-cog", -1) \
    X(TOPIC_RECREATE, "mdi-cog-refresh", -1) \
    X(TOPIC_CLEAR_MESSAGES, "mdi-email-remove", -1) \
    X(TOPIC_PRODUCE_MESSAGE, "mdi-email-plus", -1) \
    X(TOPIC_DELETE, "mdi-delete", -1) \
    X(TOPIC_CREATE, "mdi-plus-box", -1) \
    X(PREFERENCES, "mdi-cog", -1) \
    X(DEFAULT_GROUP_ICON_COLORED, "mdi-record", -1) \
    X(HELP, "mdi-help-circle", -1) \
    X(UP, "mdi-arrow-up", -1) \
    X(DOWN, "mdi-arrow-down", -1) \
    X(WWW, "mdi-web", -1) \
    X(GROUP_INTERSECTION, "twk-setcenter", -1) \
    X(OPEN, "mdi-folder-outline", -1) \
    X(OPEN_LIST, "mdi-folder-open-outline", -1) \
    X(PICTURE, "mdi-file-image", -1) \
    X(DONATE, "mdi-gift", -1) \
    X(INTEGRITY_FAIL, "mdi-close-circle", 0xFF0000) \
    X(INTEGRITY_INFO, "mdi-information", -1) \
    X(INTEGRITY_WARN, "mdi-alert-circle", -1) \
    X(GITHUB, "mdi-github", -1) \
    X(LAN_CONNECT, "mdi-lan-connect", -1) \
    X(LAN_DISCONNECT, "mdi-lan-disconnect", -1) \
    X(NOTEBOOK, "mdi-notebook", -1) \
    X(TOGGLE_GROUPS, "mdi-view-list", -1) \
    X(SHOW_PREFERENCES_LIST, "mdi-view-list", -1) \
    X(FILE_WORD, "mdi-file-word", -1) \
    X(FILE_EXCEL, "mdi-file-excel", -1) \
    X(FILE_POWERPOINT, "mdi-file-powerpoint", -1) \
    X(FILE_TEXT, "mdi-file-document", -1) \
    X(FILE_OPENOFFICE, "twk-oo", -1) \
    X(WARNING, "mdi-alert", -1) \
    X(ERROR, "mdi-alert-circle", -1) \
    X(CONSOLE, "mdi-console", -1) \
    X(SIGNAL, "mdi-signal", -1) \
    X(FORUM, "mdi-forum", -1) \
    X(TWITTER, "mdi-twitter", -1) \
    X(BLOG, "mdi-rss", -1) \
    X(IMPORT, "mdi-call-received", -1) \
    X(EXPORT, "mdi-call-made", -1) \
    X(DOWNLOAD, "mdi-download", -1) \
    X(CLOSE_ORVANTA, "mdi-door", -1) \
    X(PASSWORD_REVEALED, "mdi-eye", -1) \
    X(HOME, "mdi-home", -1)
// clang-format on

namespace orvanta::gui::icon {

using widgets::icon::FontIcon;
using widgets::icon::InternalMaterialDesignIcon;

// The application's own icon set, in the order of values(). Each constant is
// a small value; the glyph icons are built on the first use of the set.
class OrvantaIcons final : public widgets::icon::GlyphIconSet<OrvantaIcons>
{
public:
    // Numbered from 0 in list order: ALPHA_O_BOX_OUTLINE is 0 and TW_EDIT_ENTRY is 7. Inserting a
    // line in the middle shifts the numbers of the icons after it. The enum is scoped, so its
    // enumerators do not clash with the constants of the same names.
    enum class Id : int {
#define ORVANTA_APP_ID(name, glyph, color) name,
        ORVANTA_APP_ICONS(ORVANTA_APP_ID)
#undef ORVANTA_APP_ID
    };

// Only declarations are possible here, since the class is still incomplete inside its own body;
// the definitions follow in the source file. Several constants may share a glyph, as DELETE and
// TOPIC_DELETE do, and still have different ordinals.
#define ORVANTA_APP_DECLARE(name, glyph, color) static const OrvantaIcons name;
    ORVANTA_APP_ICONS(ORVANTA_APP_DECLARE)
#undef ORVANTA_APP_DECLARE

    static constexpr const char* kSetName = "OrvantaIcons";

    constexpr OrvantaIcons(const OrvantaIcons&) = default;
    // Lets a holder such as OrvantaIconView switch to another constant. The named constants
    // themselves are const and cannot be reassigned.
    constexpr OrvantaIcons& operator=(const OrvantaIcons&) = default;

    Id id() const
    {
        // The cast relies on each ordinal having come from Id, as it does for the named constants.
        return Id(ordinal());
    }
    // An icon button with the style classes "button", "icon-button" and "table-row-button".
    QToolButton* asButton(QWidget* parent = nullptr) const;

private:
    // The base template needs this to reach the private constructor and table().
    friend class widgets::icon::GlyphIconSet<OrvantaIcons>;
    // Private and explicit, so that other code copies an existing constant and cannot turn an
    // arbitrary int into an icon.
    constexpr explicit OrvantaIcons(int ordinal)
        : GlyphIconSet(ordinal)
    { }
    // One entry per constant, at the index equal to its ordinal; built on the first call and the
    // same object after that.
    static const std::vector<widgets::icon::GlyphIconEntry>& table();
};

} // namespace orvanta::gui::icon
