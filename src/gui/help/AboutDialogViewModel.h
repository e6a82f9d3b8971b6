#pragma once

#include "gui/help/HelpServices.h"

#include <QtCore/QObject>
#include <QtCore/QString>

namespace orvanta::gui::help {

// What the about dialog shows and does: the heading, the five-line
// environment text (computed once), the release-notes address, copying,
// opening web pages and the properties viewer.
class AboutDialogViewModel : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QString heading READ getHeading CONSTANT)
    Q_PROPERTY(QString versionInfo READ getVersionInfo CONSTANT)

public:
    explicit AboutDialogViewModel(const HelpServices& services, QObject* parent = nullptr);

    // "Orvanta " and the version text up to its first "--".
    QString getHeading() const { return m_heading; }
    QString getVersionInfo() const { return m_versionInfo; }
    QString getChangelogUrl() const { return m_changelogUrl; }
    QString donateUrl() const;
    QString baseUrl() const;

    // Version, build date, operating system, runtime and toolkit lines.
    static QString environmentText(const QString& fullVersion, const QString& buildDate, const QString& toolkitVersion);

    void copyVersionToClipboard();
    // Through the browser opener: on failure the address goes to the
    // clipboard and the user is told. True when the browser took it.
    bool openWebsite(const QString& address);
    // Asks for a new properties viewer: the command that owns the dialog opens it.
    void showProperties();

Q_SIGNALS:
    void propertiesRequested();

private:
    HelpServices m_services;
    QString m_heading;
    QString m_versionInfo;
    QString m_changelogUrl;
};

} // namespace orvanta::gui::help
