/*
 * Looks an icon name up in two steps: first at the widget library's provider, then in a fixed
 * table of Qt standard pixmaps drawn by the application's style. No found icon is stored here, so
 * each call asks the provider again. A name that neither step knows gives a null QIcon.
 */
#include "gui/util/ShellIcons.h"

#include "widgets/util/StandardIconProvider.h"

#include <QtCore/QHash>
#include <QtWidgets/QApplication>
#include <QtWidgets/QStyle>

namespace orvanta::gui::util {

QIcon ShellIcons::icon(const QString& name)
{
    const QIcon provided = widgets::util::StandardIconProvider::icon(name);
    if (!provided.isNull()) {
        return provided;
    }
    // Built once, on the first call that the provider leaves unanswered. With no provided icon,
    // "UP" gives the style's SP_ArrowUp.
    static const QHash<QString, QStyle::StandardPixmap> fallback {
        { QStringLiteral("INTEGRITY_FAIL"), QStyle::SP_MessageBoxCritical },
        { QStringLiteral("INTEGRITY_WARN"), QStyle::SP_MessageBoxWarning },
        { QStringLiteral("INTEGRITY_INFO"), QStyle::SP_MessageBoxInformation },
        { QStringLiteral("CONSOLE"), QStyle::SP_FileDialogDetailedView },
        { QStringLiteral("CLOSE"), QStyle::SP_DialogCloseButton },
        { QStringLiteral("UP"), QStyle::SP_ArrowUp },
        { QStringLiteral("DOWN"), QStyle::SP_ArrowDown },
        { QStringLiteral("WINDOW_MINIMIZE"), QStyle::SP_TitleBarMinButton },
        { QStringLiteral("APACHE_KAFKA"), QStyle::SP_DriveNetIcon },
        { QStringLiteral("HOSPITAL_BOX"), QStyle::SP_MessageBoxInformation },
        { QStringLiteral("SIGNAL"), QStyle::SP_DialogApplyButton },
        { QStringLiteral("PLUS"), QStyle::SP_FileDialogNewFolder },
        { QStringLiteral("EDIT"), QStyle::SP_FileDialogContentsView },
        { QStringLiteral("DELETE"), QStyle::SP_TrashIcon },
        { QStringLiteral("CONNECT"), QStyle::SP_MediaPlay },
        { QStringLiteral("DISCONNECT"), QStyle::SP_MediaStop },
        { QStringLiteral("WEB"), QStyle::SP_DirHomeIcon },
    };
    const auto it = fallback.constFind(name);
    // The end check comes first, as the iterator may be dereferenced only after it. A null icon
    // draws nothing, and callers can test it with isNull().
    if (it == fallback.constEnd() || QApplication::style() == nullptr) {
        return {};
    }
    return QApplication::style()->standardIcon(*it);
}

} // namespace orvanta::gui::util
