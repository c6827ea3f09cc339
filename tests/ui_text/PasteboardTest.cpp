/*
 * Sets text through the pasteboard and checks it both there and on Qt's own clipboard, then checks
 * that cleared text and an image read as no text.
 */
#include "support/QtPrinters.h"

#include "ui/UIPasteboard.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QImage>
#include <QMimeData>

#include <gtest/gtest.h>

namespace {

TEST(Pasteboard, SetsReadsAndClearsTheClipboardsText)
{
    UIPasteboard& pasteboard = UIPasteboard::generalPasteboard();
    pasteboard.setString(QStringLiteral("Hi there"));
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("Hi there"));
    EXPECT_EQ(pasteboard.string(), QStringLiteral("Hi there"));

    pasteboard.setString(QStringLiteral(""));
    EXPECT_EQ(pasteboard.string(), QString());

    pasteboard.setString(std::nullopt);
    EXPECT_FALSE(pasteboard.string().has_value());

    // What another program put there without text reads as none.
    QGuiApplication::clipboard()->setImage(QImage(4, 4, QImage::Format_RGB32));
    EXPECT_FALSE(pasteboard.string().has_value());
    // The clipboard is shared by the whole process, so the image is not left behind for later
    // tests.
    pasteboard.setString(std::nullopt);
}

} // namespace
