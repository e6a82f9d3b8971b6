#pragma once

#include "widgets/icon/Glyph.h"

#include <QtCore/QList>
#include <QtCore/QString>

namespace orvanta::gui::icon {

// The glyphs of the application's own icon font, at U+E900 to U+E90E.
class OrvantaMaterialDesignIcon
{
public:
    enum Id {
        TEX_STUDIO,
        TEX_MAKER,
        EMACS,
        OPEN_OFFICE,
        VIM,
        VIM2,
        LYX,
        WINEDT,
        ARXIV,
        COPY,
        PASTE,
        SET_CENTER,
        SET_ALL,
        VSCODE,
        CANCEL,
    };

    constexpr OrvantaMaterialDesignIcon(Id id)
        : m_id(id)
    { }

    Id id() const { return m_id; }
    QString name() const;
    char32_t getCode() const { return char32_t(0xE900 + int(m_id)); }
    QString getDescription() const;
    widgets::icon::Glyph glyph() const;

    static QList<OrvantaMaterialDesignIcon> values();
    // The constant of exactly that description; throws std::invalid_argument
    // "Icon description '<description>' is invalid!" otherwise.
    static OrvantaMaterialDesignIcon findByDescription(const QString& description);

    bool operator==(const OrvantaMaterialDesignIcon&) const = default;

private:
    Id m_id;
};

} // namespace orvanta::gui::icon
