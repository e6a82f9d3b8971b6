/*
 * Drives BaseDialog and ClosableClusterDialog with real key events and property changes and looks
 * at the outcome a user would see: which button was pressed and whether the dialog is still open.
 * The local Fixture shows a dialog with a text field and a button box and records the text of each
 * clicked button, so a test can tell the default button from the focused one. The cluster test
 * needs no buttons and works on the connect flag of two contexts instead.
 */
#include "gui/keyboard/KeyBindingRepository.h"
#include "gui/keyboard/WindowKeyBindings.h"
#include "gui/util/BaseDialog.h"
#include "gui/util/ClosableClusterDialog.h"
#include "model/support/ObservableBool.h"

#include <QtTest/QSignalSpy>
#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QDialogButtonBox>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QVBoxLayout>

using namespace orvanta::gui;
using orvanta::model::cluster::ClusterContext;

namespace {

struct Fixture
{
    // Buttons are added in the order of the list, which matters to tests where more than one
    // button could be the default. With an owner the dialog becomes its child window and can find
    // the key bindings attached there.
    explicit Fixture(const QList<QPair<QString, QDialogButtonBox::ButtonRole>>& buttons, QWidget* owner = nullptr)
        : dialog(owner)
    {
        auto* layout = new QVBoxLayout(&dialog);
        field = new QLineEdit(&dialog);
        layout->addWidget(field);
        box = new QDialogButtonBox(&dialog);
        for (const auto& [text, role] : buttons) {
            QPushButton* button = box->addButton(text, role);
            // The init capture copies the text, because the structured binding refers to the
            // caller's list and is gone after the loop step.
            QObject::connect(button, &QPushButton::clicked, [this, text = text] { clicked.append(text); });
        }
        layout->addWidget(box);
        dialog.show();
        // Keyboard focus is given only inside the active window, so the setFocus() calls of the
        // tests depend on this.
        QApplication::setActiveWindow(&dialog);
    }
    QPushButton* button(const QString& text) const
    {
        // Returns null for a text that no button has. The cast holds because addButton(text, role)
        // creates push buttons and nothing else fills the box.
        for (QAbstractButton* b : box->buttons()) {
            if (b->text() == text) {
                return static_cast<QPushButton*>(b);
            }
        }
        return nullptr;
    }

    util::BaseDialog dialog;
    QLineEdit* field = nullptr;
    QDialogButtonBox* box = nullptr;
    QStringList clicked;
};

} // namespace

class tst_DialogBases : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void theDefaultButton()
    {
        Fixture saveDialog({ { "Cancel", QDialogButtonBox::RejectRole }, { "Save", QDialogButtonBox::AcceptRole } });
        QCOMPARE(saveDialog.dialog.getDefaultButton(), saveDialog.button("Save"));

        // The first default-marked button in the order added.
        Fixture yesFirst({ { "Yes", QDialogButtonBox::YesRole }, { "Done", QDialogButtonBox::AcceptRole } });
        QCOMPARE(yesFirst.dialog.getDefaultButton(), yesFirst.button("Yes"));

        // Neither the Apply nor the Reject role makes a default button, so Ctrl+Return has nothing
        // to press and must leave the dialog open.
        Fixture noDefault({ { "Apply", QDialogButtonBox::ApplyRole }, { "Close", QDialogButtonBox::RejectRole } });
        QVERIFY(!noDefault.dialog.getDefaultButton());
        noDefault.field->setFocus();
        QTest::keyClick(noDefault.field, Qt::Key_Return, Qt::ControlModifier);
        QVERIFY(noDefault.clicked.isEmpty());
        QVERIFY(noDefault.dialog.isVisible());
    }

    void theDefaultActionKeyPressesOnlyTheDefault()
    {
        Fixture f({ { "Cancel", QDialogButtonBox::RejectRole }, { "Save", QDialogButtonBox::AcceptRole } });
        // The focus sits on the wrong button on purpose: the key has to reach Save even so.
        f.button("Cancel")->setFocus();
        QTest::keyClick(f.button("Cancel"), Qt::Key_Return, Qt::ControlModifier);
        QCOMPARE(f.clicked, QStringList { "Save" });

        f.clicked.clear();
        f.field->setFocus();
        // The keypad Enter is a key code of its own and comes with the keypad modifier, so it
        // needs its own check.
        QTest::keyClick(f.field, Qt::Key_Enter, Qt::ControlModifier | Qt::KeypadModifier);
        QCOMPARE(f.clicked, QStringList { "Save" });
    }

    void enterPressesTheFocusedButton()
    {
        Fixture f({ { "Cancel", QDialogButtonBox::RejectRole }, { "Save", QDialogButtonBox::AcceptRole } });
        f.button("Cancel")->setFocus();
        // Without Ctrl the focused button wins, although Save is the default.
        QTest::keyClick(f.button("Cancel"), Qt::Key_Return);
        QCOMPARE(f.clicked, QStringList { "Cancel" });
    }

    void theCloseKeyFollowsTheOwningWindowsBindings()
    {
        QWidget window;
        auto keys = std::make_shared<keyboard::KeyBindingRepository>(false);
        keyboard::WindowKeyBindings::attach(&window, keys);
        Fixture f({ { "Save", QDialogButtonBox::AcceptRole } }, &window);
        QSignalSpy rejected(&f.dialog, &QDialog::rejected);
        // Changed while the dialog is open, the binding holds at once.
        keys->put(keyboard::KeyBinding::CLOSE, QStringLiteral("ctrl+K"));
        f.field->setFocus();
        // Escape was the close key until the put() above and must now do nothing.
        QTest::keyClick(f.field, Qt::Key_Escape);
        QVERIFY(f.dialog.isVisible());
        QTest::keyClick(f.field, Qt::Key_K, Qt::ControlModifier);
        QVERIFY(!f.dialog.isVisible());
        // The close key rejects the dialog once and does so without clicking a button.
        QCOMPARE(rejected.size(), 1);
        QVERIFY(f.clicked.isEmpty());

        // A dialog of no window with bindings keeps the default close key.
        Fixture loose({ { "Save", QDialogButtonBox::AcceptRole } });
        loose.field->setFocus();
        QTest::keyClick(loose.field, Qt::Key_K, Qt::ControlModifier);
        QVERIFY(loose.dialog.isVisible());
        QTest::keyClick(loose.field, Qt::Key_Escape);
        QVERIFY(!loose.dialog.isVisible());
    }

    void clusterDialogsCloseWhenTheirClusterDisconnects()
    {
        ClusterContext a;
        ClusterContext b;
        a.successfulConnectProperty()->set(true);
        b.successfulConnectProperty()->set(true);
        util::ClosableClusterDialog forA(a);
        util::ClosableClusterDialog forB(b);
        forA.show();
        forB.show();

        // Only the flag of a changes, so forB shows that a dialog listens to its own cluster and
        // not to the other one.
        a.successfulConnectProperty()->set(false);
        QVERIFY(!forA.isVisible());
        QVERIFY(forB.isVisible());

        // Shown again, it follows its cluster again.
        QSignalSpy rejected(&forA, &QDialog::rejected);
        // The spy was made after the first close, so it counts just the second one. The flag has
        // to return to true for the next false to be a change.
        a.successfulConnectProperty()->set(true);
        forA.show();
        a.successfulConnectProperty()->set(false);
        QVERIFY(!forA.isVisible());
        QCOMPARE(rejected.size(), 1);
        // Closed, it no longer does.
        a.successfulConnectProperty()->set(true);
        // The dialog is hidden during this drop, so a count of 2 would mean that it still
        // listened.
        a.successfulConnectProperty()->set(false);
        QCOMPARE(rejected.size(), 1);
    }
};

QTEST_MAIN(tst_DialogBases)
#include "tst_DialogBases.moc"
