#pragma once

// The broker's own command-line tools (`kafka-kit tool CLASS ...`): an
// independent peer that reads back what our code changed on the cluster.
// ORVANTA_KIT_SCRIPT names the kit script (set by CTest).

#include <QtCore/QMap>
#include <QtCore/QProcess>
#include <QtCore/QRegularExpression>
#include <QtCore/QString>
#include <QtCore/QStringList>
#include <optional>

namespace orvanta::tests {

struct ToolRun
{
    int exitCode = -1;
    QString output; // standard output
    QString errors; // standard error
};

inline ToolRun kitTool(const QString& mainClass, const QStringList& arguments)
{
    QProcess tool;
    tool.start(
        qEnvironmentVariable("ORVANTA_KIT_SCRIPT"), QStringList { QStringLiteral("tool"), mainClass } + arguments);
    ToolRun run;
    if (!tool.waitForFinished(120000)) {
        tool.kill();
        tool.waitForFinished();
        run.errors = QStringLiteral("the tool did not finish: ") + tool.errorString();
        return run;
    }
    run.exitCode = tool.exitStatus() == QProcess::NormalExit ? tool.exitCode() : -1;
    run.output = QString::fromUtf8(tool.readAllStandardOutput());
    run.errors = QString::fromUtf8(tool.readAllStandardError());
    return run;
}

// A consumer group's committed offsets as the broker's consumer-group tool
// describes them: partition of the topic -> CURRENT-OFFSET (absent for "-").
// Fails (nullopt) when the tool does.
inline std::optional<QMap<int, std::optional<qint64>>> committedByTool(
    const QString& bootstrap, const QString& group, const QString& topic)
{
    const ToolRun run = kitTool(QStringLiteral("org.apache.kafka.tools.consumer.group.ConsumerGroupCommand"),
        { QStringLiteral("--bootstrap-server"), bootstrap, QStringLiteral("--describe"), QStringLiteral("--group"),
            group });
    if (run.exitCode != 0) {
        qWarning("consumer-group tool: %s", qPrintable(run.errors));
        return std::nullopt;
    }
    QMap<int, std::optional<qint64>> offsets;
    for (const QString& line : run.output.split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
        const QStringList columns = line.simplified().split(QLatin1Char(' '));
        // GROUP TOPIC PARTITION CURRENT-OFFSET LOG-END-OFFSET LAG ...
        if (columns.size() < 4 || columns.at(0) != group || columns.at(1) != topic)
            continue;
        bool isNumber = false;
        const qint64 offset = columns.at(3).toLongLong(&isNumber);
        offsets.insert(columns.at(2).toInt(), isNumber ? std::optional<qint64>(offset) : std::nullopt);
    }
    return offsets;
}

// The names of the cluster's topics as the broker's topic tool lists them.
inline std::optional<QStringList> topicsByTool(const QString& bootstrap)
{
    const ToolRun run = kitTool(QStringLiteral("org.apache.kafka.tools.TopicCommand"),
        { QStringLiteral("--bootstrap-server"), bootstrap, QStringLiteral("--list") });
    if (run.exitCode != 0) {
        qWarning("topic tool: %s", qPrintable(run.errors));
        return std::nullopt;
    }
    return run.output.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

// A topic's own settings (its overrides) as the broker's config tool lists
// them: key -> value. Fails (nullopt) when the tool does.
inline std::optional<QMap<QString, QString>> overridesByTool(const QString& bootstrap, const QString& topic)
{
    const ToolRun run = kitTool(QStringLiteral("kafka.admin.ConfigCommand"),
        { QStringLiteral("--bootstrap-server"), bootstrap, QStringLiteral("--describe"),
            QStringLiteral("--entity-type"), QStringLiteral("topics"), QStringLiteral("--entity-name"), topic });
    if (run.exitCode != 0) {
        qWarning("config tool: %s", qPrintable(run.errors));
        return std::nullopt;
    }
    QMap<QString, QString> values;
    // "  segment.bytes=536870912 sensitive=false synonyms={DYNAMIC_TOPIC_CONFIG:segment.bytes=536870912, ...}"
    const QRegularExpression line(
        QStringLiteral(R"(^\s+([a-z0-9.]+)=(\S*) sensitive=)"), QRegularExpression::MultilineOption);
    for (auto it = line.globalMatch(run.output); it.hasNext();) {
        const auto match = it.next();
        values.insert(match.captured(1), match.captured(2));
    }
    return values;
}

} // namespace orvanta::tests
