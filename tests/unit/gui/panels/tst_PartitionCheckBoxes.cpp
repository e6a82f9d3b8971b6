/*
 * Runs one focus-and-click scenario against two partition boxes, with a data row choosing which
 * box is built. A helper fills the shared Form, then the test moves keyboard focus into and out of
 * the box. A polling timer does the clicking, because the open list holds up the code that gave
 * the focus. The timer's slot leaves its findings in two local flags, which the test reads once
 * the slot has hidden the list.
 */
#include "gui/panels/consumers/PartitionCheckComboBox.h"
#include "gui/panels/messages/InternalPartitionCheckComboBox.h"

#include <QtCore/QTimer>
#include <QtTest/QTest>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QMenu>
#include <QtWidgets/QVBoxLayout>
#include <functional>

using namespace orvanta;
using gui::panels::consumers::PartitionCheckComboBox;
using gui::panels::messages::InternalPartitionCheckComboBox;

namespace {

// One of the two partition boxes with partitions 0, 1 and 2, behind a text field.
struct Form
{
    // Parent and owner of the widgets below; it stands first because `before` is built as its
    // child.
    QWidget window;
    QLineEdit* before = new QLineEdit(&window);
    QToolButton* box = nullptr;
    QMenu* menu = nullptr;
};

void withMessagesBox(Form& form)
{
    auto* box = new InternalPartitionCheckComboBox(&form.window);
    QList<pt::model::InternalPartition> items;
    for (int p = 0; p < 3; ++p)
        items << pt::model::InternalPartition::builder().partition(p).build();
    box->setItems(items);
    form.box = box;
    form.menu = box->menu();
}

void withOffsetsBox(Form& form)
{
    auto* box = new PartitionCheckComboBox(&form.window);
    QList<pt::model::ConsumerGroupTopicPartitionDTO> items;
    for (int p = 0; p < 3; ++p) {
        pt::model::ConsumerGroupTopicPartitionDTO entry;
        entry.setTopic(QStringLiteral("orders"));
        entry.setPartition(p);
        items << entry;
    }
    box->setItems(items);
    form.box = box;
    // Found by type among the box's children; null when there is no menu, which the test checks
    // before using it.
    form.menu = box->findChild<QMenu*>();
}

} // namespace

class PartitionCheckBoxesTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void keyboardFocusOpensTheListAndChecksKeepItOpen_data()
    {
        QTest::addColumn<int>("kind");
        QTest::newRow("messages tab") << 0;
        QTest::newRow("offsets dialog") << 1;
    }

    void keyboardFocusOpensTheListAndChecksKeepItOpen()
    {
        QFETCH(int, kind);
        Form form;
        (kind == 0 ? withMessagesBox : withOffsetsBox)(form);
        auto* layout = new QVBoxLayout(&form.window);
        layout->addWidget(form.before);
        layout->addWidget(form.box);
        form.window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form.window));
        QVERIFY(form.menu);

        // The list runs its own event loop while open: look at it from inside.
        bool opened = false;
        bool keptOpen = false;
        QTimer probe;
        probe.setInterval(20);
        connect(&probe, &QTimer::timeout, &form.window, [&] {
            if (!form.menu->isVisible())
                return;
            probe.stop();
            opened = true;
            const QList<QAction*> actions = form.menu->actions();
            // Partition 2 is clicked before 0, so the text "0, 2" expected later shows partition
            // order, not click order. The second click also needs the list to have stayed open.
            QTest::mouseClick(form.menu, Qt::LeftButton, {}, form.menu->actionGeometry(actions[2]).center());
            QTest::mouseClick(form.menu, Qt::LeftButton, {}, form.menu->actionGeometry(actions[0]).center());
            keptOpen = form.menu->isVisible() && actions[0]->isChecked() && actions[2]->isChecked();
            form.menu->hide();
        });
        probe.start();
        // A click gives no keyboard focus in this sense: only the keyboard opens the list.
        form.box->setFocus(Qt::MouseFocusReason);
        // At one tick every 20 ms, this wait gives the probe several chances to see a list that
        // should not be there.
        QTest::qWait(100);
        QVERIFY(!opened);
        // Focus has to leave first: a widget that already has it gets no new focus event.
        form.before->setFocus(Qt::OtherFocusReason);
        form.box->setFocus(Qt::TabFocusReason);
        QTRY_VERIFY(opened);
        QVERIFY(keptOpen);
        QCOMPARE(form.box->text(), QStringLiteral("0, 2"));
        // Focus coming back from the closed list does not open it again.
        QTest::qWait(100);
        QVERIFY(!form.menu->isVisible());
    }
};

QTEST_MAIN(PartitionCheckBoxesTest)
#include "tst_PartitionCheckBoxes.moc"
