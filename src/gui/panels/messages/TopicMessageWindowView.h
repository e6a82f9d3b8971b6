#pragma once

#include "gui/util/BaseDialog.h"
#include "model/dto/TopicMessageDTO.h"

#include <memory>

class QPlainTextEdit;

namespace Ui {
class TopicMessageWindow;
}

namespace orvanta::gui::panels::messages {

// A window of its own for one key or value of a message: the bar and the
// filled read-only editor given by the Messages tab, under the window's
// header. Non-modal and not tied to the cluster's connection; each one stands
// alone and deletes itself when closed.
class TopicMessageWindowView : public util::BaseDialog
{
    Q_OBJECT

public:
    TopicMessageWindowView(const std::optional<QString>& topic, pt::model::TopicMessageDTO message, QWidget* bar,
        QPlainTextEdit* codeArea, QWidget* parent = nullptr);
    ~TopicMessageWindowView() override;

    const pt::model::TopicMessageDTO& topicMessage() const { return m_topicMessage; }
    QPlainTextEdit* codeArea() const { return m_codeArea; }

private:
    std::unique_ptr<Ui::TopicMessageWindow> m_ui;
    pt::model::TopicMessageDTO m_topicMessage;
    QPlainTextEdit* m_codeArea;
};

} // namespace orvanta::gui::panels::messages
