/*
 * Checks that a mouse wheel over a form control scrolls the surrounding tab, unless the user has
 * given that control the focus. The guard is installed before the first test, and each test then
 * builds a fresh view from the shared core services. Helpers gather the controls the wheel could
 * change, read what each one shows, send a wheel event straight to it and find the scroll bar
 * around it. Comparing the value and the bar's position before and after the event tells which of
 * the two reacted.
 */
#include "gui/connection/properties/ClusterPropertiesView.h"
#include "logic/injector/CoreServices.h"
#include "model/kafka/enums/BrokerSecurityType.h"
#include "widgets/util/WheelGuard.h"

#include <QtGui/QWheelEvent>
#include <QtTest/QTest>
#include <QtWidgets/QAbstractSlider>
#include <QtWidgets/QAbstractSpinBox>
#include <QtWidgets/QApplication>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QScrollArea>
#include <QtWidgets/QScrollBar>
#include <QtWidgets/QTabWidget>

using namespace orvanta;
using gui::connection::properties::ClusterPropertiesView;

namespace {

// What a control shows, whatever kind it is.
QString valueOf(QWidget* control)
{
    if (auto* combo = qobject_cast<QComboBox*>(control))
        return QString::number(combo->currentIndex()) + u'|' + combo->currentText();
    if (auto* spin = qobject_cast<QAbstractSpinBox*>(control))
        return spin->text();
    if (auto* slider = qobject_cast<QAbstractSlider*>(control))
        return QString::number(slider->value());
    // The null string stands for kinds not handled here; wheelControls collects the three kinds
    // above, so its results do not reach this line.
    return {};
}

// The controls a wheel could change: combo boxes, spinners and sliders, but
// not the scroll bars.
QList<QWidget*> wheelControls(QWidget* root)
{
    QList<QWidget*> found;
    for (QWidget* widget : root->findChildren<QWidget*>()) {
        // QScrollBar is itself a QAbstractSlider, so it has to be excluded by hand; the wheel is
        // meant to move it.
        const bool slider = qobject_cast<QAbstractSlider*>(widget) && !qobject_cast<QScrollBar*>(widget);
        if (qobject_cast<QComboBox*>(widget) || qobject_cast<QAbstractSpinBox*>(widget) || slider)
            found << widget;
    }
    return found;
}

void wheel(QWidget* target, int steps)
{
    // One wheel step is an angle delta of 120, so steps = -1 sends -120, which scrolls down.
    // sendEvent delivers before it returns, so callers can read the result at once.
    const QPointF at(target->width() / 2.0, target->height() / 2.0);
    QWheelEvent event(
        at, target->mapToGlobal(at), {}, { 0, 120 * steps }, Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(target, &event);
}

QScrollBar* scrollBarAround(QWidget* control)
{
    // Starts at the parent and stops at the nearest scroll area, which is the one that moves under
    // the control; null means no ancestor scrolls.
    for (QWidget* parent = control->parentWidget(); parent; parent = parent->parentWidget()) {
        if (auto* area = qobject_cast<QScrollArea*>(parent))
            return area->verticalScrollBar();
    }
    return nullptr;
}

} // namespace

class tst_FormWheel : public QObject
{
    Q_OBJECT

    logic::injector::CoreServices m_core;

private Q_SLOTS:
    void initTestCase() { widgets::util::WheelGuard::install(); }

    // Over every combo box, spinner and slider of every tab, a wheel leaves
    // the value as it is and scrolls the tab instead; none takes the focus
    // from the wheel.
    void wheelScrollsTheFormInsteadOfChangingControls()
    {
        ClusterPropertiesView view(gui::connection::ConnectionServices::from(m_core), std::nullopt);
        // The low height makes the tabs taller than their viewport, since a form that fits would
        // leave the bars nothing to scroll.
        view.resize(640, 240);
        view.show();
        QVERIFY(QTest::qWaitForWindowExposed(&view));
        auto* tabs = view.findChild<QTabWidget*>(QStringLiteral("tabPane"));
        QVERIFY(tabs);
        // Every section of the Security tab shown, SASL's included.
        auto* protocol = view.findChild<QComboBox*>(QStringLiteral("securityTypeCombo"));
        QVERIFY(protocol);
        protocol->setCurrentIndex(protocol->findData(int(model::kafka::enums::BrokerSecurityType::SASL_SSL)));
        view.findChild<QCheckBox*>(QStringLiteral("twoWaySslCheck"))->setChecked(true);
        int checked = 0;
        bool sawSaslType = false;
        for (int tab = 0; tab < tabs->count(); ++tab) {
            tabs->setCurrentIndex(tab);
            for (QWidget* control : wheelControls(tabs->widget(tab))) {
                // Controls that the current settings hide are skipped, as no wheel can reach them.
                if (!control->isVisibleTo(&view))
                    continue;
                QVERIFY2(control->focusPolicy() != Qt::WheelFocus, qPrintable(control->objectName()));
                QScrollBar* bar = scrollBarAround(control);
                QVERIFY2(bar, qPrintable(control->objectName()));
                // The range stays 0 until the newly shown tab has been laid out, hence the wait.
                QTRY_VERIFY2(bar->maximum() > 0, "the form fits: make the dialog smaller");
                sawSaslType = sawSaslType || control->objectName() == QLatin1String("saslMechanismCombo");
                for (const int steps : { -1, 1 }) {
                    // Down from the top, up from the end: the bar has room to move.
                    bar->setValue(steps < 0 ? bar->minimum() : bar->maximum());
                    const int before = bar->value();
                    const QString value = valueOf(control);
                    wheel(control, steps);
                    QCOMPARE(valueOf(control), value);
                    QVERIFY2(bar->value() != before, qPrintable(control->objectName()));
                }
                QVERIFY(!control->hasFocus());
                ++checked;
            }
        }
        // Without these two checks the loop would also pass if it had found no control, or had
        // missed the SASL section.
        QVERIFY(checked > 0);
        QVERIFY(sawSaslType);
    }

    // A control the user has focused still answers the wheel.
    void focusedControlTakesTheWheel()
    {
        ClusterPropertiesView view(gui::connection::ConnectionServices::from(m_core), std::nullopt);
        view.show();
        // A widget gets the keyboard focus only in an active window, so activation comes before
        // setFocus.
        QApplication::setActiveWindow(&view);
        QVERIFY(QTest::qWaitForWindowActive(&view));
        view.findChild<QTabWidget*>(QStringLiteral("tabPane"))->setCurrentIndex(1);
        auto* combo = view.findChild<QComboBox*>(QStringLiteral("securityTypeCombo"));
        QVERIFY(combo);
        combo->setCurrentIndex(0);
        combo->setFocus();
        QTRY_VERIFY(combo->hasFocus());
        // One step down from index 0 selects the next entry, index 1.
        wheel(combo, -1);
        QCOMPARE(combo->currentIndex(), 1);
    }
};

QTEST_MAIN(tst_FormWheel)
#include "tst_FormWheel.moc"
