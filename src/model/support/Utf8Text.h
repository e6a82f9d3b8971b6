#pragma once

#include <QtCore/QByteArrayView>
#include <QtCore/QString>

namespace orvanta::model::support {

// The text of UTF-8 bytes, all of them: QString::fromUtf8 drops a leading byte order
// mark, which is kept here so that text -> UTF-8 -> text gives the text back.
inline QString utf8ToText(QByteArrayView utf8)
{
    QString text = QString::fromUtf8(utf8);
    if (utf8.startsWith("\xEF\xBB\xBF"))
        text.prepend(QChar(0xFEFF));
    return text;
}

} // namespace orvanta::model::support
