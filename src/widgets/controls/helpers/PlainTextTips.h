#pragma once

#include <QtCore/QObject>

class QCoreApplication;

namespace orvanta::widgets::controls::helpers {

// Shows every tooltip as the text it is, never as HTML: a widget's own
// tooltip, and the tooltip an item view's model gives a cell or a header
// section. Tooltips carry record keys and values, group ids, subjects and
// config values, and Qt would read a text that looks like HTML as HTML
// (loading the files its images name). One filter on the application serves
// every widget. A cell delegate that shows tooltips of its own keeps them.
class PlainTextTips : public QObject
{
    Q_OBJECT

public:
    // Installs the filter on the application once; later calls do nothing.
    static void install(QCoreApplication* application);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    explicit PlainTextTips(QObject* parent);
};

} // namespace orvanta::widgets::controls::helpers
