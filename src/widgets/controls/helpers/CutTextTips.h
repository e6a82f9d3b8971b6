#pragma once

#include <QtCore/QObject>
#include <QtCore/QString>

class QAbstractItemView;
class QCoreApplication;
class QHeaderView;
class QPoint;

namespace orvanta::widgets::controls::helpers {

// Gives every cut text of an item view its whole text as tooltip: a cell or a
// header section whose text does not fit shows it when the pointer rests on
// it, unless the model gives a tooltip of its own. A cell's own tooltip shows
// wrapped at two thirds of the primary screen's width; one of blanks only
// shows nothing. One filter on the application serves every view, so no view
// needs its own tooltip role.
class CutTextTips : public QObject
{
    Q_OBJECT

public:
    // Installs the filter on the application once; later calls do nothing.
    static void install(QCoreApplication* application);

    // The whole text of the cell at the point of the view's viewport when the
    // cell shows it cut and has no tooltip of its own, else empty.
    static QString cutCellText(const QAbstractItemView& view, const QPoint& at);
    // The same for the header's section at the point.
    static QString cutSectionText(const QHeaderView& header, const QPoint& at);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    explicit CutTextTips(QObject* parent);
};

} // namespace orvanta::widgets::controls::helpers
