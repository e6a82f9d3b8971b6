#include "logic/cli/OrvantaCLI.h"

#include "common/localization/Localization.h"

#include <algorithm>

namespace orvanta::logic::cli {

namespace {

using common::localization::Localization;

constexpr int kWidth = 100;
const QString kDefaultContact = QStringLiteral("https://orvanta.io/contact");

// Wraps text at the width; continuation lines start with the indent.
QStringList wrap(const QString& text, int width, int indent, int firstLineUsed = 0)
{
    QStringList lines;
    QString line;
    int used = firstLineUsed;
    const QStringList words = text.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    for (const QString& word : words) {
        const int needed = int(word.size()) + (line.isEmpty() ? 0 : 1);
        if (!line.isEmpty() && used + needed > width) {
            lines << line;
            line.clear();
            used = indent;
        }
        if (!line.isEmpty()) {
            line += QLatin1Char(' ');
            ++used;
        }
        line += word;
        used += int(word.size());
    }
    if (!line.isEmpty() || lines.isEmpty()) {
        lines << line;
    }
    return lines;
}

} // namespace

QList<OrvantaCLI::Option> OrvantaCLI::getOptions()
{
    return {
        { QStringLiteral("b"), QStringLiteral("blank"), std::nullopt,
            Localization::lang(QStringLiteral("Do not open any files at startup")) },
        { QStringLiteral("d"), QStringLiteral("delpr"), QStringLiteral("KEY1[,KEY2][,KEYn] | all"),
            QStringLiteral("%1: '%2'")
                .arg(Localization::lang(QStringLiteral("Reset preferences")),
                    QStringLiteral("-d mainFontSize,newline' or '-d all")) },
        { QStringLiteral("x"), QStringLiteral("debug"), std::nullopt,
            Localization::lang(QStringLiteral("Run in debug log mode")) },
        { QStringLiteral("h"), QStringLiteral("help"), std::nullopt,
            Localization::lang(QStringLiteral("Display help on command line options")) },
        { QStringLiteral("v"), QStringLiteral("version"), std::nullopt,
            Localization::lang(QStringLiteral("Display version")) },
    };
}

OrvantaCLI::OrvantaCLI(const common::buildinfo::BuildInfo& buildInfo, const QStringList& arguments)
    : m_buildInfo(buildInfo)
{
    const QList<Option> options = getOptions();
    auto byShort = [&](const QString& name) -> const Option* {
        for (const auto& option : options) {
            if (option.shortName == name) {
                return &option;
            }
        }
        return nullptr;
    };
    for (qsizetype i = 1; i < arguments.size(); ++i) {
        const QString& word = arguments.at(i);
        if (!word.startsWith(QLatin1Char('-')) || word.size() == 1) {
            continue; // not an option: accepted and ignored
        }
        const Option* option = nullptr;
        std::optional<QString> inlineValue;
        if (word.startsWith(QStringLiteral("--"))) {
            QString name = word.mid(2);
            const qsizetype equals = name.indexOf(QLatin1Char('='));
            if (equals >= 0) {
                inlineValue = name.mid(equals + 1);
                name = name.left(equals);
            }
            QList<const Option*> matches;
            for (const auto& candidate : options) {
                if (candidate.longName == name) {
                    matches = { &candidate };
                    break;
                }
                if (!name.isEmpty() && candidate.longName.startsWith(name)) {
                    matches << &candidate;
                }
            }
            if (matches.isEmpty()) {
                throw CommandLineParseException(QStringLiteral("Unrecognized option: ") + word);
            }
            if (matches.size() > 1) {
                QStringList names;
                for (const Option* match : matches) {
                    names << QLatin1Char('\'') + match->longName + QLatin1Char('\'');
                }
                throw CommandLineParseException(QStringLiteral("Ambiguous option: '--%1' (could be: %2)")
                                                    .arg(name, names.join(QStringLiteral(", "))));
            }
            option = matches.first();
        } else {
            option = byShort(word.mid(1, 1));
            if (option == nullptr) {
                throw CommandLineParseException(QStringLiteral("Unrecognized option: ") + word);
            }
            if (word.size() > 2) {
                if (!option->argumentName) {
                    throw CommandLineParseException(QStringLiteral("Unrecognized option: ") + word);
                }
                inlineValue = word.mid(2);
            }
        }
        if (option->argumentName) {
            if (!inlineValue) {
                if (i + 1 >= arguments.size()
                    || (arguments.at(i + 1).startsWith(QLatin1Char('-')) && arguments.at(i + 1).size() > 1)) {
                    throw CommandLineParseException(
                        QStringLiteral("Missing argument for option: ") + option->shortName);
                }
                inlineValue = arguments.at(++i);
            }
            m_delprValue = inlineValue;
        } else if (inlineValue) {
            throw CommandLineParseException(QStringLiteral("Unrecognized option: ") + word);
        }
        if (!m_present.contains(option->shortName)) {
            m_present << option->shortName;
        }
    }
}

std::optional<QString> OrvantaCLI::getOptionValue(const QString& shortName) const
{
    if (shortName == QStringLiteral("d") && hasOption(shortName)) {
        return m_delprValue;
    }
    return std::nullopt;
}

QString OrvantaCLI::usageText(const common::buildinfo::BuildInfo& buildInfo)
{
    QList<Option> options = getOptions();
    std::sort(options.begin(), options.end(),
        [](const Option& a, const Option& b) { return a.shortName.compare(b.shortName, Qt::CaseInsensitive) < 0; });

    QStringList synopsis;
    for (const auto& option : options) {
        synopsis << (option.argumentName ? QStringLiteral("[-%1 <%2>]").arg(option.shortName, *option.argumentName)
                                         : QStringLiteral("[-%1]").arg(option.shortName));
    }
    QString text = QStringLiteral("usage: Orvanta [OPTIONS]\n\nOptions: ");
    const QString prefix = QStringLiteral("Options: ");
    text += wrap(synopsis.join(QLatin1Char(' ')), kWidth, int(prefix.size()), int(prefix.size()))
                .join(QLatin1Char('\n') + QString(prefix.size(), QLatin1Char(' ')));
    text += QLatin1Char('\n');

    QStringList left;
    int longest = 0;
    for (const auto& option : options) {
        QString part = QStringLiteral(" -%1,--%2").arg(option.shortName, option.longName);
        if (option.argumentName) {
            part += QStringLiteral(" <%1>").arg(*option.argumentName);
        }
        longest = std::max(longest, int(part.size()));
        left << part;
    }
    const int column = longest + 3;
    for (qsizetype i = 0; i < options.size(); ++i) {
        const QStringList lines = wrap(options.at(i).description, kWidth, column, column);
        text += left.at(i).leftJustified(column, QLatin1Char(' '))
            + lines.join(QLatin1Char('\n') + QString(column, QLatin1Char(' '))) + QLatin1Char('\n');
    }
    text += QStringLiteral("\nPlease report issues at ") + buildInfo.getContactUrl().value_or(kDefaultContact)
        + QLatin1Char('\n');
    return text;
}

void OrvantaCLI::printUsage(const common::buildinfo::BuildInfo& buildInfo, QTextStream& out)
{
    out << usageText(buildInfo);
    out.flush();
}

void OrvantaCLI::printUsage(const preferences::OrvantaPreferences*) const
{
    QTextStream out(stdout);
    printUsage(m_buildInfo, out);
}

QString OrvantaCLI::versionLine() const
{
    return QStringLiteral("Orvanta %1").arg(m_buildInfo.getVersion().toString());
}

void OrvantaCLI::displayVersion() const
{
    QTextStream out(stdout);
    out << versionLine() << '\n';
    out.flush();
}

} // namespace orvanta::logic::cli
