#pragma once

#include "widgets/icon/InternalMaterialDesignIcon.h"
#include "widgets/icon/VeIcon.h"

#include <QtCore/QList>
#include <QtCore/QString>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace orvanta::widgets::icon {

// One constant of a glyph icon set: its name and its icon.
struct GlyphIconEntry
{
    QString name;
    InternalMaterialDesignIcon icon;
};

// A fixed set of glyph icons made from an X-macro table. Each constant of Set
// is a small value naming its place in the table; Set supplies the table,
// built on its first use, as `static const std::vector<GlyphIconEntry>&
// table()`, its name for errors as `kSetName`, and makes this its friend.
template <typename Set> class GlyphIconSet : public VeIcon
{
public:
    int ordinal() const { return m_ordinal; }
    QString name() const { return Set::table()[size_t(m_ordinal)].name; }
    const InternalMaterialDesignIcon& icon() const { return Set::table()[size_t(m_ordinal)].icon; }

    FontIcon* getGraphicNode() const override { return icon().getGraphicNode(); }
    QIcon toIcon() const override { return icon().toIcon(); }

    static QList<Set> values()
    {
        QList<Set> all;
        const int count = int(Set::table().size());
        all.reserve(count);
        for (int i = 0; i < count; ++i)
            all.append(Set(i));
        return all;
    }
    // The constant of exactly that name, or none.
    static std::optional<Set> find(const QString& name)
    {
        const std::vector<GlyphIconEntry>& table = Set::table();
        for (size_t i = 0; i < table.size(); ++i) {
            if (table[i].name == name)
                return Set(int(i));
        }
        return std::nullopt;
    }
    // The constant of exactly that name; throws std::invalid_argument otherwise.
    static Set valueOf(const QString& name)
    {
        if (std::optional<Set> found = find(name))
            return *found;
        throw std::invalid_argument(std::string("No enum constant ") + Set::kSetName + "." + name.toStdString());
    }

    bool operator==(const GlyphIconSet& other) const { return m_ordinal == other.m_ordinal; }

protected:
    constexpr explicit GlyphIconSet(int ordinal)
        : m_ordinal(ordinal)
    { }
    constexpr GlyphIconSet(const GlyphIconSet&) = default;
    constexpr GlyphIconSet& operator=(const GlyphIconSet&) = default;

private:
    int m_ordinal;
};

} // namespace orvanta::widgets::icon
