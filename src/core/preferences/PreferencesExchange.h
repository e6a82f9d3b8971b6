#pragma once

#include "preferences/OrvantaPreferences.h"

#include <QtCore/QSet>
#include <QtCore/QString>
#include <QtCore/QStringList>

namespace orvanta::preferences {

// The XML exchange of the settings store: the export of the whole node and
// the checked import of this program's known keys. The store's own calls
// (exportPreferences, readImport, storeImport) are the way in.
class PreferencesExchange
{
public:
    using PendingImport = OrvantaPreferences::PendingImport;
    using ImportResult = OrvantaPreferences::ImportResult;

    explicit PreferencesExchange(const OrvantaPreferences& store)
        : m_store(store)
    { }

    void exportTo(const QString& path) const;
    PendingImport readImport(const QString& path) const;
    QStringList changedBy(const PendingImport& pending) const;
    // Writes the pending values, but those of the keys left out, into the
    // store's settings node.
    ImportResult storeImport(const PendingImport& pending, const QSet<QString>& leaveOut) const;

private:
    const OrvantaPreferences& m_store;
};

} // namespace orvanta::preferences
