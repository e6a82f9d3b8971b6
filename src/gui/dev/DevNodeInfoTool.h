#pragma once

#include "gui/dev/DevInspectorUtil.h"

#include <QtCore/QList>
#include <QtCore/QObject>
#include <QtCore/QPoint>
#include <QtCore/QPointer>
#include <QtCore/QTimer>
#include <memory>
#include <optional>

class QAbstractAnimation;
class QLineEdit;
class QScrollArea;
class QWidget;

namespace orvanta::gui::dev {

class DevChangeWindow;
class DevNameBanner;
class DevNodeContent;

// The widget inspector of developer mode, attached to one root widget.
//
// How the inspected "nodes" map onto Qt Widgets:
// - node: a QWidget under the root (same window); parent node: a widget
//   with child widgets; the node's id: objectName (empty counts as none);
//   full type name: metaObject()->className(); short name: after its last "::".
// - style classes: the dynamic property "styleClass"; inline style:
//   styleSheet(); pseudo-classes: the states disabled, focus, hover,
//   checked, hidden; property map: the widget's dynamic properties.
// - visible: isVisible(); managed: !isHidden() (a hidden widget leaves its
//   layout); layout x/y: pos(); size, min/max sizes: size(), minimumSize(),
//   maximumSize(); pref: sizeHint(); padding: contentsMargins().
// - text, font, fill: the "text" property where the widget kind has one
//   (labels, buttons, line and text edits, group boxes), font(), the
//   palette's foreground role; background: the palette's background role
//   (one colour); both are edited on the widget's own palette, the style
//   classes as text (the widget is re-polished after).
// - the window rows: the window that shows the root.
// - the CSS property list: the widget's meta-object properties, by name,
//   each with its value and the class that declares it; writable ones of
//   kind bool, whole number, number, text and enumeration get an editor.
// - "bound": a bindable property that holds a binding.
// Password fields (a QLineEdit whose echo mode is not Normal) never show or
// copy their text. Picking is an application event filter (text widgets
// would take the middle click for pasting): middle click inspects, Control
// walks up to the parent, Control+Alt hides the widget. The pop-up window,
// its content and the change windows are made when first needed and owned
// (one change window at a time); the content is rebuilt on every refresh,
// except while the pointer is over the pop-up, and the old one deleted; the
// inspector ends with its root. A row
// whose value cannot be read shows why and the rest of the grid still
// builds. The glow is an overlay above the widget, which keeps its own
// graphics effect.
class DevNodeInfoTool : public QObject
{
    Q_OBJECT

public:
    static constexpr int kWalkMs = 1000;
    static constexpr int kRefreshMs = 1150;
    static constexpr const char* kAttached = "DEV_MODE_INSPECTOR";

    using Row = DevNodeRow;

    // One inspector per root: the existing one when the root has one.
    // The borders follow the switch "VE_DEV_BORDERS" (on unless set otherwise).
    static DevNodeInfoTool* attach(QWidget* root);
    static DevNodeInfoTool* attach(QWidget* root, bool showBorders);
    ~DevNodeInfoTool() override;

    QWidget* rootNode() const { return m_root; }
    QWidget* inspectedNode() const { return m_inspected; }
    // Null until the first pick.
    QWidget* popupWindow() const { return m_popup; }
    QLineEdit* filterField() const { return m_filter; }
    QWidget* changeWindow() const;
    bool liveUpdate() const { return m_liveUpdate; }
    void setLiveUpdate(bool on) { m_liveUpdate = on; }
    void setShowBorders(bool on);
    static QWidget* activePopupWindow();

    // The rows of the current content: the facts, then the property list
    // as the filter leaves it.
    QList<Row> factRows() const;
    // The flying name banner and its running animation (none when done).
    QWidget* nameBanner() const;
    double bannerScale() const;
    QAbstractAnimation* bannerAnimation() const;
    QList<Row> propertyRows() const;
    int refreshes() const { return m_refreshes; }

    void updateTarget(QWidget* node, QPoint screen = QPoint(-1, -1));
    void updatePopup(QPoint screen = QPoint(-1, -1));
    // Opens the change window of a property row ("padding" for the margins).
    QWidget* openChangeWindow(const QString& propertyName);
    // Applies the open change window's value; the failure text, if any.
    std::optional<QString> applyChange();

    // The selector path of a widget (DevInspectorUtil::generateClassSelectors).
    static QString generateClassSelectors(const QWidget* node)
    {
        return DevInspectorUtil::generateClassSelectors(node);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    DevNodeInfoTool(QWidget* root, bool showBorders);

    bool handleMouse(QWidget* target, QEvent* event);
    void ensurePopup();
    void placePopup(QPoint screen);
    void applyFilter();
    void glow(QWidget* node);
    void animateBanner();
    void walk();

    QPointer<QWidget> m_root;
    QPointer<QWidget> m_inspected;
    QPointer<QWidget> m_parentSelection;
    QPointer<QWidget> m_popup;
    QScrollArea* m_scroll = nullptr;
    QLineEdit* m_filter = nullptr;
    DevNameBanner* m_banner = nullptr;
    std::unique_ptr<DevNodeContent> m_content;
    std::unique_ptr<DevChangeWindow> m_change;
    QTimer m_walkTimer;
    QTimer m_refreshTimer;
    bool m_liveUpdate = true;
    bool m_showBorders = true;
    int m_refreshes = 0;
};

} // namespace orvanta::gui::dev
