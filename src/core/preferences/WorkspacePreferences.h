/*
 * Declares an observable set of workspace settings, each a Qt property with getter, setter and
 * change signal, so that code and property bindings go through the same setters. The object only
 * holds values: loading comes through the constructor, and whoever stores them must listen to the
 * signals.
 */
#pragma once

#include <QtCore/QObject>
#include <QtCore/QString>
#include <QtCore/QStringList>

namespace orvanta::preferences {
// Language, theme, font size, reopening of the last edited files and the
// information icons with hints next to form fields.
class WorkspacePreferences : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QString language READ language WRITE setLanguage NOTIFY languageChanged)
    Q_PROPERTY(bool overrideDefaultFontSize READ overrideDefaultFontSize WRITE setOverrideDefaultFontSize NOTIFY
            overrideDefaultFontSizeChanged)
    Q_PROPERTY(int mainFontSize READ mainFontSize WRITE setMainFontSize NOTIFY mainFontSizeChanged)
    Q_PROPERTY(
        int defaultMainFontSize READ defaultMainFontSize WRITE setDefaultMainFontSize NOTIFY defaultMainFontSizeChanged)
    Q_PROPERTY(QString theme READ theme WRITE setTheme NOTIFY themeChanged)
    Q_PROPERTY(bool openLastEdited READ openLastEdited WRITE setOpenLastEdited NOTIFY openLastEditedChanged)
    Q_PROPERTY(bool showAdvancedHints READ showAdvancedHints WRITE setShowAdvancedHints NOTIFY showAdvancedHintsChanged)

public:
    // There are no defaults apart from the parent, so the caller has to supply a value for every
    // setting.
    WorkspacePreferences(const QString& language, bool overrideDefaultFontSize, int mainFontSize,
        int defaultMainFontSize, const QString& theme, bool openLastEdited, bool showAdvancedHints,
        QObject* parent = nullptr);

    QString language() const { return m_language; }
    // The flag and the two sizes are independent. mainFontSize() returns its stored number even
    // while this is false, so a caller that wants the effective size has to combine the three.
    bool overrideDefaultFontSize() const { return m_overrideDefaultFontSize; }
    int mainFontSize() const { return m_mainFontSize; }
    int defaultMainFontSize() const { return m_defaultMainFontSize; }
    QString theme() const { return m_theme; }
    bool openLastEdited() const { return m_openLastEdited; }
    bool showAdvancedHints() const { return m_showAdvancedHints; }

    // Text setters pass a changed value through OrvantaPreferences::checkValue() first; the number
    // and flag setters take what they get.
    void setLanguage(const QString& value);
    void setOverrideDefaultFontSize(bool value);
    void setMainFontSize(int value);
    void setDefaultMainFontSize(int value);
    void setTheme(const QString& value);
    void setOpenLastEdited(bool value);
    void setShowAdvancedHints(bool value);

Q_SIGNALS:
    // Emitted after the member is updated, with the new value, and not when a setter receives the
    // current one.
    void languageChanged(const QString& value);
    void overrideDefaultFontSizeChanged(bool value);
    void mainFontSizeChanged(int value);
    void defaultMainFontSizeChanged(int value);
    void themeChanged(const QString& value);
    void openLastEditedChanged(bool value);
    void showAdvancedHintsChanged(bool value);

private:
    QString m_language;
    // The plain members have no initialisers here and rely on the constructor to set them; a new
    // field needs its place there too.
    bool m_overrideDefaultFontSize;
    int m_mainFontSize;
    int m_defaultMainFontSize;
    QString m_theme;
    bool m_openLastEdited;
    bool m_showAdvancedHints;
};

} // namespace orvanta::preferences
