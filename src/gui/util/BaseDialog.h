#pragma once

#include "common/service/VeDialog.h"

#include <QtWidgets/QDialog>

class QAbstractButton;
class QDialogButtonBox;
class QPushButton;

namespace orvanta::gui::util {

// The base of every dialog view: resizable, the product icon, the close key
// (binding CLOSE) closes it, the default-action key (DEFAULT_DIALOG_ACTION)
// presses the default button and nothing else, and Enter presses the
// focused button. The bindings are looked up for every key event, so a
// changed combination reaches dialogs already open.
class BaseDialog : public QDialog, public common::service::VeDialog
{
    Q_OBJECT

public:
    explicit BaseDialog(QWidget* parent = nullptr);
    ~BaseDialog() override;

    // The dialog's button box: the first one among its descendants; none without.
    QDialogButtonBox* buttonBox() const;
    // The first button, in the order added, whose role makes it a default
    // (accept or yes); else the standard OK button; none when the box shows no such button.
    QAbstractButton* getDefaultButton() const;
    void setDialogIcon(const QIcon& icon);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    bool isOwnKeyTarget(QObject* receiver) const;
    static void polishButton(QPushButton* button);
};

} // namespace orvanta::gui::util
