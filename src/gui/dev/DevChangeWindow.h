#pragma once

#include <QtCore/QPointer>
#include <QtCore/QString>
#include <functional>
#include <memory>
#include <optional>

class QWidget;

namespace orvanta::gui::dev {

class ChoiceBase;

// A change window of the inspector: the editor of one value of the
// inspected widget, a status line, and the buttons Set (runs `onSet`, the
// window stays open with what was entered) and Close (hides it). A tool
// window of the pop-up, beside it: on its right when there is room, else on
// its left. Deleting it deletes the window.
class DevChangeWindow
{
public:
    // The editor of a property row: "padding" (the margins), "fill",
    // "background", "styleClass" or a meta-object property of `node`. None
    // when the row has no editor or holds a secret.
    static std::unique_ptr<ChoiceBase> editorFor(QWidget* node, const QString& propertyName);

    // Builds and shows the window of `editor`; `onSet` runs in `context`.
    DevChangeWindow(std::unique_ptr<ChoiceBase> editor, QWidget* popup, QObject* context, std::function<void()> onSet);
    ~DevChangeWindow();
    DevChangeWindow(const DevChangeWindow&) = delete;
    DevChangeWindow& operator=(const DevChangeWindow&) = delete;

    // Null once the pop-up took it along.
    QWidget* window() const { return m_window; }
    // Applies the editor's value and shows the outcome in the status line;
    // the failure text, if any.
    std::optional<QString> apply();

private:
    void placeBeside(QWidget* popup);

    std::unique_ptr<ChoiceBase> m_editor;
    QPointer<QWidget> m_window;
};

} // namespace orvanta::gui::dev
