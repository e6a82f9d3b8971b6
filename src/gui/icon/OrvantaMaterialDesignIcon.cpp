/*
 * Holds the names and descriptions of the application font's glyphs and turns them into the
 * generic glyph type. The id ties everything together: it is the index into the table and also the
 * offset of the character code. OrvantaIconHandler searches here by description, and the glyphs
 * built here take their font file from that handler.
 */
#include "gui/icon/OrvantaMaterialDesignIcon.h"

#include "gui/icon/OrvantaIconHandler.h"

#include <array>
#include <stdexcept>

namespace orvanta::gui::icon {

namespace {

struct Entry
{
    const char* name;
    const char* description;
};

// The order must match the Id enum, because an id is used directly as the index. SET_CENTER, for
// instance, has id 11, so it reads the twelfth row and has the code U+E90B. The size is fixed at
// 15: a further row does not compile until the size is raised, while a removed row would leave
// null pointers at the end.
constexpr std::array<Entry, 15> kEntries { {
    { "TEX_STUDIO", "twk-texstudio" },
    { "TEX_MAKER", "twk-textmaker" },
    { "EMACS", "twk-emacs" },
    { "OPEN_OFFICE", "twk-oo" },
    { "VIM", "twk-vim" },
    { "VIM2", "twk-vim2" },
    { "LYX", "twk-lyx" },
    { "WINEDT", "twk-winedt" },
    { "ARXIV", "twk-arxiv" },
    { "COPY", "twk-copy" },
    { "PASTE", "twk-paste" },
    { "SET_CENTER", "twk-setcenter" },
    { "SET_ALL", "twk-setall" },
    { "VSCODE", "twk-vsvode" },
    { "CANCEL", "twk-cancel" },
} };

} // namespace

QString OrvantaMaterialDesignIcon::name() const
{
    return QString::fromLatin1(kEntries[size_t(m_id)].name);
}

QString OrvantaMaterialDesignIcon::getDescription() const
{
    return QString::fromLatin1(kEntries[size_t(m_id)].description);
}

widgets::icon::Glyph OrvantaMaterialDesignIcon::glyph() const
{
    return { getDescription(), name(), getCode(), OrvantaIconHandler().getFontResource() };
}

QList<OrvantaMaterialDesignIcon> OrvantaMaterialDesignIcon::values()
{
    QList<OrvantaMaterialDesignIcon> all;
    for (size_t i = 0; i < kEntries.size(); ++i)
        all.append(OrvantaMaterialDesignIcon(Id(i)));
    return all;
}

OrvantaMaterialDesignIcon OrvantaMaterialDesignIcon::findByDescription(const QString& description)
{
    for (size_t i = 0; i < kEntries.size(); ++i) {
        // The comparison is exact and case-sensitive: "twk-oo" gives OPEN_OFFICE, but "TWK-OO"
        // matches nothing and ends in the exception.
        if (description == QLatin1String(kEntries[i].description))
            return OrvantaMaterialDesignIcon(Id(i));
    }
    throw std::invalid_argument(
        QString(QStringLiteral("Icon description '") + description + QStringLiteral("' is invalid!")).toStdString());
}

} // namespace orvanta::gui::icon
