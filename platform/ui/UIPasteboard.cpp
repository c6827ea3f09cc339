/*
 * Reads and writes text on the desktop's clipboard through Qt and keeps no copy, so a read also
 * sees what another program has put there since the last write.
 */
#include "UIPasteboard.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>

UIPasteboard& UIPasteboard::generalPasteboard()
{
    static UIPasteboard pasteboard;
    return pasteboard;
}

std::optional<NSString> UIPasteboard::string() const
{
    const QMimeData* data = QGuiApplication::clipboard()->mimeData();
    if (!data || !data->hasText())
        return std::nullopt;
    return data->text();
}

void UIPasteboard::setString(const std::optional<NSString>& string)
{
    QClipboard* clipboard = QGuiApplication::clipboard();
    if (string)
        clipboard->setText(*string);
    else
        clipboard->clear();
}
