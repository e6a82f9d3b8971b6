#pragma once

#include <QtCore/QHash>
#include <QtCore/QString>
#include <QtCore/QStringList>

namespace orvanta::common::localization {

// One merged catalog: English text to translated text. Fixed once made.
class LocalizationBundle
{
public:
    explicit LocalizationBundle(QHash<QString, QString> map)
        : m_map(std::move(map))
    { }

    // The translation, or the key itself when the catalog has none.
    QString handleGetObject(const QString& key) const { return m_map.value(key, key); }
    // Every key is answered (with the key itself at worst).
    bool containsKey(const QString&) const { return true; }
    QStringList getKeys() const { return m_map.keys(); }
    const QHash<QString, QString>& map() const { return m_map; }

private:
    QHash<QString, QString> m_map;
};

} // namespace orvanta::common::localization
