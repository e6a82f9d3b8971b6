#pragma once

#include "common/buildinfo/BuildInfo.h"

#include <QtCore/QList>
#include <QtCore/QString>
#include <QtCore/QStringList>
#include <QtCore/QTextStream>
#include <optional>
#include <stdexcept>

namespace orvanta::preferences {
class OrvantaPreferences;
}

namespace orvanta::logic::cli {

// Arguments that do not fit the command-line grammar.
class CommandLineParseException : public std::runtime_error
{
public:
    explicit CommandLineParseException(const QString& message)
        : std::runtime_error(message.toStdString())
        , m_message(message)
    { }
    const QString& message() const { return m_message; }

private:
    QString m_message;
};

// The program's command-line options: defines them, parses the arguments
// (the first argument is the program itself), prints usage and version.
class OrvantaCLI
{
public:
    struct Option
    {
        QString shortName;
        QString longName;
        std::optional<QString> argumentName;
        QString description;
    };

    // Throws CommandLineParseException.
    OrvantaCLI(const common::buildinfo::BuildInfo& buildInfo, const QStringList& arguments);

    // A newly built option set, in the order of definition.
    static QList<Option> getOptions();

    bool hasOption(const QString& shortName) const { return m_present.contains(shortName); }
    std::optional<QString> getOptionValue(const QString& shortName) const;

    // The usage text; needs no parsed command line.
    static QString usageText(const common::buildinfo::BuildInfo& buildInfo);
    static void printUsage(const common::buildinfo::BuildInfo& buildInfo, QTextStream& out);
    void printUsage(const preferences::OrvantaPreferences* unused = nullptr) const;
    // "Orvanta <version>".
    QString versionLine() const;
    void displayVersion() const;

    const common::buildinfo::BuildInfo& buildInfo() const { return m_buildInfo; }

private:
    common::buildinfo::BuildInfo m_buildInfo;
    QStringList m_present;
    std::optional<QString> m_delprValue;
};

} // namespace orvanta::logic::cli
