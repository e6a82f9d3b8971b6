/*
 * Tests the form controls by setting values, clicking and sending mouse events, then reading back
 * text, validation results and visible state. The path tests share one temporary folder, filled
 * once before the first test with a file, a folder and two links. Validators feed a validation
 * result that decides whether a form is invalid and which fields carry a marker. Steps that depend
 * on a window or a timer wait or poll, while the others check straight after the call.
 */
#include "widgets/controls/AutoClosingInfoPopOver.h"
#include "widgets/controls/FileChooserTextField.h"
#include "widgets/controls/ViewablePasswordField.h"
#include "widgets/validation/ValidationSupport.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QTemporaryDir>
#include <QtTest/QSignalSpy>
#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QVBoxLayout>

using namespace orvanta::widgets::controls;
using namespace orvanta::widgets::validation;

class FormFieldsTest : public QObject
{
    Q_OBJECT

private:
    // Removes the folder and its content when the test object is destroyed, so the tests delete
    // nothing themselves.
    QTemporaryDir m_dir;
    QString m_file;
    QString m_folder;

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        m_file = m_dir.filePath(QStringLiteral("store.jks"));
        // Opening for writing is enough to create the file. It stays empty, as the checks ask
        // whether it exists and not what it holds.
        QFile file(m_file);
        QVERIFY(file.open(QIODevice::WriteOnly));
        m_folder = m_dir.filePath(QStringLiteral("folder"));
        QVERIFY(QDir().mkpath(m_folder));
        QVERIFY(QFile::link(m_file, m_dir.filePath(QStringLiteral("good-link"))));
        // The target is missing on purpose: the link itself exists, but following it leads
        // nowhere.
        QVERIFY(QFile::link(m_dir.filePath(QStringLiteral("missing")), m_dir.filePath(QStringLiteral("bad-link"))));
    }

    void existenceCheck_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<bool>("emptyAllowed");
        QTest::addColumn<bool>("isFile");
        QTest::addColumn<bool>("passes");
        QTest::newRow("empty allowed") << "" << true << true << true;
        QTest::newRow("empty not allowed") << "" << false << true << false;
        // The path is not trimmed, so two blanks count as a name that does not exist, and the
        // allowance for empty paths does not apply.
        QTest::newRow("blanks are not empty") << "  " << true << true << false;
        QTest::newRow("file") << "store.jks" << false << true << true;
        QTest::newRow("folder as a file") << "folder" << false << true << false;
        QTest::newRow("file as a folder") << "store.jks" << false << false << false;
        QTest::newRow("folder") << "folder" << false << false << true;
        // A link is judged by what it points to: this one passes as a file, and the dangling one
        // below fails although the link is there.
        QTest::newRow("link to a file") << "good-link" << false << true << true;
        QTest::newRow("dangling link") << "bad-link" << false << true << false;
        // The string has 10 characters, the last one NUL. Cut off at the NUL it would name the
        // existing file, so the check must refuse it as a whole.
        QTest::newRow("NUL in the path") << QStringLiteral("store.jks") + QChar(u'\0') << false << true << false;
    }

    void existenceCheck()
    {
        QFETCH(QString, path);
        QFETCH(bool, emptyAllowed);
        QFETCH(bool, isFile);
        QFETCH(bool, passes);
        // Relative paths are taken from the working folder.
        const QString previous = QDir::currentPath();
        QDir::setCurrent(m_dir.path());
        const bool result = FileChooserTextField::pathExists(path, emptyAllowed, isFile);
        // Restored before the comparison, because a failing QCOMPARE returns at once and would
        // leave the whole process in the temporary folder.
        QDir::setCurrent(previous);
        QCOMPARE(result, passes);
    }

    void fileChooserChecksAndMarksTheField()
    {
        QWidget form;
        auto* layout = new QVBoxLayout(&form);
        auto* chooser = new FileChooserTextField;
        layout->addWidget(chooser);
        int browses = 0;
        chooser->setOnAction([&browses] { ++browses; });
        chooser->getSelectFileBtn()->click();
        QCOMPARE(browses, 1);
        // The field takes focus by a click but is skipped when tabbing through the form.
        QCOMPARE(chooser->getTextField()->focusPolicy(), Qt::ClickFocus);

        // Passes with an empty path because no validator has been installed yet.
        QVERIFY(chooser->validateSettings());
        chooser->validateFileExistsWithMessage(false, true);
        // The validator can be installed once; a second call throws. The first setting stays in
        // force, so the empty path fails in the next check.
        QVERIFY_THROWS_EXCEPTION(std::logic_error, chooser->validateFileExistsWithMessage(true, true));
        QVERIFY(!chooser->validateSettings());
        QCOMPARE(chooser->fileMustExistValidatorValidationStatus().getErrors().first().text,
            QStringLiteral("The specified file does not exist"));
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        // Polled, since the marker may appear after the window is shown and events have run.
        QTRY_VERIFY(IconValidationDecorator::markerOf(chooser->getTextField()) != nullptr);

        QSignalSpy changed(chooser, &FileChooserTextField::filePathChanged);
        chooser->setFilePath(m_file);
        QCOMPARE(chooser->getTextField()->text(), m_file);
        QCOMPARE(changed.count(), 1);
        QVERIFY(chooser->validateSettings());
        QTRY_VERIFY(IconValidationDecorator::markerOf(chooser->getTextField()) == nullptr);
        chooser->getTextField()->clear();
        QCOMPARE(chooser->getFilePath(), QString());
        QVERIFY(!chooser->validateSettings());

        FileChooserTextField folder;
        // Here an empty path is allowed and a folder is required, so the untouched field passes,
        // while the path of an existing plain file is refused.
        folder.validateFileExistsWithMessage(true, false);
        QVERIFY(folder.validateSettings());
        folder.setFilePath(m_file);
        QCOMPARE(folder.fileMustExistValidatorValidationStatus().getErrors().first().text,
            QStringLiteral("The specified directory does not exist"));
    }

    void formValidationCombinesItsValidators()
    {
        QWidget form;
        auto* layout = new QVBoxLayout(&form);
        auto* name = new QLineEdit;
        auto* size = new QLineEdit(QStringLiteral("10"));
        auto* save = new QPushButton(QStringLiteral("Save"));
        layout->addWidget(name);
        layout->addWidget(size);
        layout->addWidget(save);
        // Declared after the form, so it is destroyed first, while the fields it watches still
        // exist.
        ValidationSupport support;
        connect(&support, &ValidationSupport::invalidChanged, save, &QWidget::setDisabled);
        support.registerValidator(
            name, Validator::watching(name, &QLineEdit::textChanged, [name]() -> std::optional<ValidationMessage> {
                if (name->text().isEmpty()) {
                    return ValidationMessage { QStringLiteral("A name is needed"), ValidationMessage::Severity::ERROR };
                }
                return std::nullopt;
            }));
        support.registerValidator(
            size, Validator::watching(size, &QLineEdit::textChanged, [size]() -> std::optional<ValidationMessage> {
                // toInt() gives 0 for text that is no number, so letters raise no warning. The
                // initial 10 passes and 1000 exceeds the limit.
                if (size->text().toInt() > 100) {
                    return ValidationMessage { QStringLiteral("Large"), ValidationMessage::Severity::WARNING };
                }
                return std::nullopt;
            }));
        // The connection reports changes, so the starting state is copied by hand. The empty name
        // makes the form invalid from the beginning.
        save->setDisabled(support.isInvalid());
        QVERIFY(!save->isEnabled());
        name->setText(QStringLiteral("orders"));
        QVERIFY(save->isEnabled());
        size->setText(QStringLiteral("1000"));
        // A warning marks the field but does not block saving.
        QVERIFY(save->isEnabled());
        QCOMPARE(support.getValidationResult().getWarnings().size(), 1);
        QVERIFY(IconValidationDecorator::markerOf(size) != nullptr);
        name->clear();
        QVERIFY(!save->isEnabled());
        // At this point the size still carries its warning and the name has its error again, and
        // the error ranks higher.
        QCOMPARE(support.getValidationResult().highest()->text, QStringLiteral("A name is needed"));
    }

    void passwordRevealKeepsTheTextAndWhatIsTyped()
    {
        QWidget form;
        auto* layout = new QVBoxLayout(&form);
        auto* field = new ViewablePasswordField;
        layout->addWidget(field);
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        field->setPlaceholderText(QStringLiteral("password"));
        field->setText(QStringLiteral("secret"));
        field->setCursorPosition(3);
        // Attached after the text is set, so the final count of 1 stands for the typed character
        // alone. Revealing and masking must switch the echo mode without a text change.
        QSignalSpy textChanged(field, &QLineEdit::textChanged);
        QLabel* eye = field->getRevealIcon();
        QTest::mousePress(eye, Qt::LeftButton);
        QCOMPARE(field->echoMode(), QLineEdit::Normal);
        QCOMPARE(field->text(), QStringLiteral("secret"));
        // A second button changes nothing; the first release masks.
        QTest::mousePress(eye, Qt::RightButton);
        QVERIFY(field->isRevealed());
        // Moves the caret to the end without selecting, so the insertion appends and does not
        // replace anything.
        field->end(false);
        field->insert(QStringLiteral("!"));
        QTest::mouseRelease(eye, Qt::LeftButton);
        QCOMPARE(field->echoMode(), QLineEdit::Password);
        QCOMPARE(field->text(), QStringLiteral("secret!"));
        // The right button is released after the field was masked by the left one, and this late
        // release must not reveal it again.
        QTest::mouseRelease(eye, Qt::RightButton);
        QCOMPARE(field->echoMode(), QLineEdit::Password);
        QCOMPARE(textChanged.count(), 1);
        QCOMPARE(field->placeholderText(), QStringLiteral("password"));

        // Dragging off the icon masks at once.
        QTest::mousePress(eye, Qt::LeftButton);
        QVERIFY(field->isRevealed());
        QTest::mouseMove(eye, QPoint(eye->width() + 20, 0));
        // Built by hand to state that the left button is held during the move, as in a real drag.
        // The position lies 20 pixels beyond the icon's right edge.
        QMouseEvent move(QEvent::MouseMove, QPointF(eye->width() + 20, 1),
            eye->mapToGlobal(QPointF(eye->width() + 20, 1)), Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(eye, &move);
        QVERIFY(!field->isRevealed());
        QTest::mouseRelease(eye, Qt::LeftButton);
        QVERIFY(!field->isRevealed());

        ViewablePasswordField empty;
        // With no text there is nothing to show, so a request to reveal leaves the field masked.
        empty.proxyPasswordReveal();
        QVERIFY(!empty.isRevealed());
    }

    void autoClosingPopOverClosesAfterItsDelay()
    {
        QWidget owner;
        owner.show();
        QVERIFY(QTest::qWaitForWindowExposed(&owner));
        AutoClosingInfoPopOver* popOver = AutoClosingInfoPopOver::autoClosingPopOver(QStringLiteral("Copied"), &owner);
        QVERIFY(!popOver->isShowing());
        QVERIFY(popOver->isAutoHide());
        QElapsedTimer clock;
        // Started before the popover is shown, so the measured time cannot fall short of the time
        // it was open.
        clock.start();
        popOver->showBeside(&owner, 0);
        QVERIFY(popOver->isShowing());
        // Attached once the popover is open, so the first recorded change is the closing one, with
        // the argument false.
        QSignalSpy closed(popOver, &PopOver::showingChanged);
        QVERIFY(closed.wait(4000));
        QCOMPARE(closed.first().first().toBool(), false);
        // A lower bound for the delay. The 4000 ms given to wait() above are the upper one.
        QVERIFY(clock.elapsed() >= 1500);

        // Closed early and opened again: the first run of the timer closes it.
        popOver->showBeside(&owner, 0);
        QVERIFY(popOver->isCloseTimerRunning());
        popOver->hideNow();
        popOver->showBeside(&owner, 0);
        QVERIFY(popOver->isCloseTimerRunning());
        QTRY_VERIFY_WITH_TIMEOUT(!popOver->isShowing(), 4000);

        // A click elsewhere closes it.
        popOver->showBeside(&owner, 0);
        QTest::mousePress(&owner, Qt::LeftButton, {}, QPoint(2, 2));
        QTRY_VERIFY(!popOver->isShowing());
    }
};

// The widgets need a full QApplication, which this macro creates. The moc include below it is
// required because the Q_OBJECT class is defined in a source file.
QTEST_MAIN(FormFieldsTest)
#include "tst_FormFields.moc"
