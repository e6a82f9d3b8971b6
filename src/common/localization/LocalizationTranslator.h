#pragma once

#include <QtCore/QTranslator>

namespace orvanta::common::localization {

// Routes the texts of .ui files through Localization::lang: a source text
// written as "%English text" is looked up as "English text"; other texts are
// left to the next translator.
class LocalizationTranslator : public QTranslator
{
    Q_OBJECT

public:
    using QTranslator::QTranslator;

    QString translate(
        const char* context, const char* sourceText, const char* disambiguation = nullptr, int n = -1) const override;
    bool isEmpty() const override { return false; }
};

} // namespace orvanta::common::localization
