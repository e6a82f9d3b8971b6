/*
 * Gives a card a title header with an information pop-over and a body that shows an observed
 * value.
 */
#include "widgets/controls/helpers/VeCardHelper.h"

#include "widgets/controls/InfoLabel.h"
#include "widgets/controls/helpers/ElidedLabel.h"
#include "widgets/util/NodeUtils.h"

#include <QtCore/QPointer>

namespace orvanta::widgets::controls::helpers {

Card* VeCardHelper::_setup(Card* card, const QString& title, const QString& titleStyleClass,
    const std::optional<QString>& infoText, const std::optional<ObservedValue>& showInfo, const ObservedValue& value,
    const std::optional<QString>& cardStyleClass)
{
    auto* header = new InfoLabel(title);
    header->withContentForInfoPopOver(infoText.value_or(QString()));
    if (showInfo) {
        header->addShowInfoBoolean(*showInfo);
    }
    util::NodeUtils::addStyleClass(header, titleStyleClass);
    card->setHeader(header);

    auto* body = new ElidedLabel;
    // Plain text keeps a value that looks like HTML from being rendered as markup.
    body->setTextFormat(Qt::PlainText);
    body->setObjectName(QStringLiteral("cardValue"));
    // Label and tooltip are set from the same text in one step, so the tooltip can't lag behind a
    // value that the label cuts.
    const auto show = [body](const QVariant& text) {
        body->setText(text.toString());
        body->setToolTip(text.toString());
    };
    value.watch(body, show);
    card->setBody(body);
    if (cardStyleClass) {
        util::NodeUtils::addStyleClass(card, *cardStyleClass);
    }
    return card;
}

} // namespace orvanta::widgets::controls::helpers
