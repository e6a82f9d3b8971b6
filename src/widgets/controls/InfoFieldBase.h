#pragma once

#include "widgets/controls/PopOver.h"
#include "widgets/controls/helpers/ObservedValue.h"

#include <QtCore/QPointer>
#include <QtGui/QIcon>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>

namespace orvanta::widgets::controls {

// A form control with an information icon beside it. While the pointer rests
// on the icon, a pop-over with help text opens next to it. The icon shows only
// while content is set (and, once addShowInfoBoolean was called, while the
// given switch is on); a hidden icon takes no room.
class InfoFieldBase : public QWidget
{
    Q_OBJECT
    Q_PROPERTY(QString textContentForInfoPopOver READ getTextContentForInfoPopOver WRITE setTextContentForInfoPopOver)
    Q_PROPERTY(double fieldPrefWidth READ getFieldPrefWidth WRITE setFieldPrefWidth)
    Q_PROPERTY(Qt::Alignment alignment READ getAlignment WRITE setAlignment)

public:
    static constexpr int kPopOverOffset = 10;
    static constexpr int kPopupTextWidth = 300;
    static constexpr int kIconSize = 14;

    QWidget* getField() const { return m_field; }
    QLabel* getIconLbl() const { return m_iconLbl; }
    PopOver* getPopover() const { return m_popover; }
    QWidget* getPopupNode() const { return m_popupNode; }
    bool isContentPresent() const { return m_contentPresent; }

    // Content, icon and icon variant (the style class, "info" when empty). No
    // content hides the icon and keeps the earlier content.
    void setContentForPopOver(QWidget* content, const QIcon& icon, const QString& styleClass = QString());
    void setContentForInfoPopOver(QWidget* content);
    void setContentForWarningPopOver(QWidget* content);
    void setContentForPrivacyPopOver(QWidget* content);
    // A wrapped label of the text, at most 300 wide; an empty text hides the icon.
    InfoFieldBase* withContentForInfoPopOver(const QString& text);
    void setTextContentForInfoPopOver(const QString& text) { withContentForInfoPopOver(text); }
    // The text of the content when it is a label; empty otherwise.
    QString getTextContentForInfoPopOver() const;

    // The icon also follows the switch (the preference "showAdvancedHints");
    // a later call replaces the earlier switch.
    void addShowInfoBoolean(const helpers::ObservedValue& show);

    // The wrapped control's preferred width (its minimum width in the layout);
    // its size hint until one is set.
    double getFieldPrefWidth() const;
    void setFieldPrefWidth(double width);
    void setFieldPrefWidth(int width) { setFieldPrefWidth(double(width)); }

    // Where the field and its icon sit in the field's own box.
    Qt::Alignment getAlignment() const { return m_layout->alignment(); }
    void setAlignment(Qt::Alignment alignment) { m_layout->setAlignment(alignment); }

protected:
    // The field goes left of the icon, or with iconInField the icon goes into
    // the field (the field must then have a layout of its own for it).
    InfoFieldBase(QWidget* field, const QStringList& styleClasses, bool iconInField, QWidget* parent);

    // A primary-button click on the icon.
    virtual void iconClicked() { }

    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void setContentPresent(bool present);
    void updateIconVisibility();

    QWidget* m_field;
    QLabel* m_iconLbl;
    QHBoxLayout* m_layout;
    QPointer<QWidget> m_popupNode;
    QPointer<PopOver> m_popover;
    bool m_contentPresent = false;
    bool m_showInfo = true;
    QPointer<QObject> m_showWatcher;
    double m_fieldPrefWidth = -1;
};

// Limits the text of a line edit or plain-text editor to a number of UTF-16
// code units; longer text is cut, never inside a surrogate pair.
void addTextLimiterTo(QWidget* editor, int maxLength);

} // namespace orvanta::widgets::controls
