#pragma once

#include "gui/jksconverter/JksConverterServices.h"
#include "gui/util/SetChanged.h"

#include <QtCore/QObject>
#include <QtCore/QStringList>

namespace orvanta::gui::jksconverter {

// The kinds of input file the converter reads, in chooser order.
enum class SecurityFileType { P12, CRT, JKS };

// The key-store converter: reads a PKCS#12 store, a certificate file or a
// JKS store and writes a new store of the chosen format (JKS through our
// writer, PKCS#12 through OpenSSL) named with that format's extension. The
// input is never changed.
class JksConverterViewModel : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QString truststoreLocation READ truststoreLocation WRITE setTruststoreLocation NOTIFY changed)
    Q_PROPERTY(QString newTruststorePassword READ newTruststorePassword WRITE setNewTruststorePassword NOTIFY changed)
    Q_PROPERTY(QString existingKeyPassword READ existingKeyPassword WRITE setExistingKeyPassword NOTIFY changed)
    Q_PROPERTY(int securityType READ securityType WRITE setSecurityType NOTIFY changed)
    Q_PROPERTY(int outputFormat READ outputFormat WRITE setOutputFormat NOTIFY changed)
    Q_PROPERTY(bool canConvert READ canConvert NOTIFY changed)
    Q_PROPERTY(bool existingKeyPasswordShown READ existingKeyPasswordShown NOTIFY changed)

public:
    // The formats of the new store, in chooser order.
    enum OutputFormat { JKS_OUTPUT = 0, PKCS12_OUTPUT = 1 };

    explicit JksConverterViewModel(JksConverterServices services, QObject* parent = nullptr);

    static QStringList securityTypeNames();
    static QStringList outputFormatNames();
    // ".jks" or ".p12".
    static QString extensionOf(int outputFormat);
    // The file a chosen save name becomes: the name itself when it ends with
    // the format's extension (any case), else the name with it appended.
    static QString targetFor(const QString& chosen, int outputFormat);

    QString truststoreLocation() const { return m_truststoreLocation; }
    void setTruststoreLocation(const QString& value) { gui::util::setChanged(this, m_truststoreLocation, value); }
    QString newTruststorePassword() const { return m_newTruststorePassword; }
    void setNewTruststorePassword(const QString& value) { gui::util::setChanged(this, m_newTruststorePassword, value); }
    QString existingKeyPassword() const { return m_existingKeyPassword; }
    void setExistingKeyPassword(const QString& value) { gui::util::setChanged(this, m_existingKeyPassword, value); }
    int securityType() const { return m_securityType; }
    void setSecurityType(int value) { gui::util::setChanged(this, m_securityType, value); }
    int outputFormat() const { return m_outputFormat; }
    void setOutputFormat(int value) { gui::util::setChanged(this, m_outputFormat, value); }
    // The input path names an existing regular file.
    bool canConvert() const;
    bool existingKeyPasswordShown() const { return m_securityType != int(SecurityFileType::CRT); }
    // "The specified file does not exist" while the input is no file.
    QString locationError() const;

    // Picks the input file with an open chooser.
    void addFileToConvert();
    // Reads the input, asks where to save and writes the new store; returns
    // the file written, empty when nothing was.
    QString convert();

Q_SIGNALS:
    void changed();

private:
    JksConverterServices m_services;
    QString m_truststoreLocation;
    QString m_newTruststorePassword;
    QString m_existingKeyPassword;
    int m_securityType = int(SecurityFileType::CRT);
    int m_outputFormat = JKS_OUTPUT;
};

} // namespace orvanta::gui::jksconverter
