/*
 * Gathers the texts and addresses for the about dialog and carries out its actions through the
 * help services. The heading, environment text and release-notes address are fixed in the
 * constructor, while the donation and web site addresses are read from the build information on
 * each call. Missing values become placeholder words or empty strings.
 */
#include "gui/help/AboutDialogViewModel.h"

#include "common/buildinfo/BuildInfo.h"
#include "common/desktop/ClipBoardManager.h"
#include "common/desktop/VeDesktop.h"
#include "common/localization/Localization.h"
#include "common/service/VeDialogService.h"

#if defined(__GLIBC__)
#include <gnu/libc-version.h>
#endif

namespace orvanta::gui::help {

using common::buildinfo::BuildInfo;
using common::localization::Localization;

namespace {

// The macro decides at compile time whether glibc can be asked; the version itself is that of the
// library in use at run time.
QString runtimeLine()
{
#if defined(__GLIBC__)
    return QStringLiteral("glibc ") + QString::fromLatin1(gnu_get_libc_version()).toLower() + u' ';
#else
    return QStringLiteral("C runtime unknown ");
#endif
}

} // namespace

AboutDialogViewModel::AboutDialogViewModel(const HelpServices& services, QObject* parent)
    : QObject(parent)
    , m_services(services)
{
    const BuildInfo* info = services.getBuildInfo();
    const QString version = info ? info->getVersion().getFullVersion() : QStringLiteral("UNKNOWN");
    // A version text of "1.2--abc" gives the heading "Orvanta 1.2"; without "--" the whole text is
    // kept.
    m_heading = QStringLiteral("Orvanta ") + version.split(QStringLiteral("--")).first();
    const QString toolkit = qVersion() ? QString::fromLatin1(qVersion()) : QString();
    // Build information that lacks a date gives "null", while no build information at all gives an
    // empty date.
    m_versionInfo
        = environmentText(version, info ? info->getBuildDate().value_or(QStringLiteral("null")) : QString(), toolkit);
    m_changelogUrl = info ? info->getVersion().getChangelogUrl() : QString();
}

QString AboutDialogViewModel::environmentText(
    const QString& fullVersion, const QString& buildDate, const QString& toolkitVersion)
{
    const QString toolkit = toolkitVersion.isEmpty() ? QStringLiteral("UNKNOWN") : toolkitVersion;
    // All five values go into one arg call, so a percent sign followed by a digit inside a value
    // is not taken for a placeholder.
    return QStringLiteral("Orvanta %1\nBuild date: %2\n%3 %4 %5 \n")
               .arg(fullVersion, buildDate, BuildInfo::OS_NAME, BuildInfo::OS_VERSION, BuildInfo::OS_ARCH)
        + runtimeLine() + u'\n' + QStringLiteral("Qt ") + toolkit.toLower();
}

QString AboutDialogViewModel::donateUrl() const
{
    const BuildInfo* info = m_services.getBuildInfo();
    return info ? info->getDonateUrl().value_or(QString()) : QString();
}

QString AboutDialogViewModel::baseUrl() const
{
    const BuildInfo* info = m_services.getBuildInfo();
    return info ? info->getBaseUrl().value_or(QString()) : QString();
}

void AboutDialogViewModel::copyVersionToClipboard()
{
    // The clipboard gets the full environment text, also when the click was on the shorter
    // heading.
    m_services.getClipBoardManager()->setContent(m_versionInfo);
    m_services.getDialogService()->notify(Localization::lang("Copied version to clipboard"));
}

bool AboutDialogViewModel::openWebsite(const QString& address)
{
    auto* desktop = m_services.getVeDesktop();
    auto* dialogs = m_services.getDialogService();
    // Without a desktop or a dialog service this returns false and tries nothing.
    return desktop && dialogs && desktop->openBrowserShowPopup(address, *dialogs);
}

void AboutDialogViewModel::showProperties()
{
    Q_EMIT propertiesRequested();
}

} // namespace orvanta::gui::help
