#pragma once

// A stand-in for an information field: a box around a wrapped line edit
// whose settings forward to the wrapped control, as the real fields do.

#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QWidget>

class FakeInfoField : public QWidget
{
    Q_OBJECT

public:
    explicit FakeInfoField(QWidget* parent = nullptr)
        : QWidget(parent)
        , m_field(new QLineEdit(this))
    {
        auto* layout = new QHBoxLayout(this);
        layout->addWidget(m_field);
    }

    QLineEdit* field() const { return m_field; }
    QString helpText() const { return m_help; }
    double fieldPrefWidth() const { return m_prefWidth; }
    qint64 minimum() const { return m_min; }
    bool nullable() const { return m_nullable; }

public Q_SLOTS:
    void setPromptText(const QString& text) { m_field->setPlaceholderText(text); }
    void setTextContentForInfoPopOver(const QString& text) { m_help = text; }
    void setFieldPrefWidth(double width) { m_prefWidth = width; }

public:
    Q_INVOKABLE void setMin(qint64 min) { m_min = min; }
    Q_INVOKABLE void setNullable(bool nullable) { m_nullable = nullable; }

private:
    QLineEdit* m_field;
    QString m_help;
    double m_prefWidth = -1;
    qint64 m_min = 0;
    bool m_nullable = false;
};
