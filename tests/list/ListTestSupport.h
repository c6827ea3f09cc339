/*
 * Gives Google Test readable failure text for the value types the list tests compare, and a base
 * fixture that checks at the end of each test that its windows are gone.
 */
#pragma once

#include "model/Entry.h"

#include <QApplication>
#include <QColor>
#include <QTest>

#include <gtest/gtest.h>

#include <ostream>

inline void PrintTo(const QString& text, std::ostream* out)
{
    *out << '"' << text.toStdString() << '"';
}

inline void PrintTo(const QColor& color, std::ostream* out)
{
    *out << color.name(QColor::HexArgb).toStdString();
}

inline void PrintTo(const Entry& entry, std::ostream* out)
{
    *out << "Entry(" << entry.id.toStdString() << ", "
         << entry.dateCreated.timeIntervalSinceReferenceDate << ", \""
         << entry.log.value_or(QString()).toStdString() << "\", " << entry.images.size()
         << " images" << (entry.isFavorite ? ", favourite)" : ")");
}

// A test with windows: none may be left open when it ends.
class WindowTest : public ::testing::Test {
protected:
    void TearDown() override
    {
        // Widgets released with deleteLater wait for an event loop; sending their deletions now
        // keeps them out of the count below.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_TRUE(QApplication::topLevelWidgets().isEmpty())
            << QApplication::topLevelWidgets().size() << " windows left open";
    }
};
