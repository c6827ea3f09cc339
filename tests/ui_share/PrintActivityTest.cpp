#include "ShareSheetSupport.h"

#include "support/Pixels.h"

namespace {

const QString sharedText = QStringLiteral("Grüße vom Meer. Heute war der Himmel klar");

bool hasTool(const char* name)
{
    return !QStandardPaths::findExecutable(QString::fromLatin1(name)).isEmpty();
}

QString pdfText(const QString& pdf, int page = 0)
{
    QStringList arguments;
    if (page > 0)
        arguments << "-f" << QString::number(page) << "-l" << QString::number(page);
    arguments << pdf << "-";
    return QString::fromUtf8(outputOf(QStringLiteral("pdftotext"), arguments).value_or(""))
        .simplified();
}

int pdfPages(const QString& pdf)
{
    const QString info
        = QString::fromUtf8(outputOf(QStringLiteral("pdfinfo"), { pdf }).value_or(""));
    for (const QString& line : info.split('\n')) {
        if (line.startsWith(QStringLiteral("Pages:")))
            return line.mid(6).trimmed().toInt();
    }
    return 0;
}

// A page of the PDF as the person sees it, at `dpi`.
QImage renderedPage(const QString& pdf, int page, int dpi)
{
    const QString prefix = pdf + QStringLiteral(".page");
    outputOf(QStringLiteral("pdftoppm"),
        { "-png", "-singlefile", "-r", QString::number(dpi), "-f", QString::number(page), "-l",
            QString::number(page), pdf, prefix });
    return QImage(prefix + QStringLiteral(".png"));
}

// Where the pixels of one colour lie on a page.
QRect boundsOf(const QImage& page, QColor colour)
{
    QRect bounds;
    for (int y = 0; y < page.height(); ++y) {
        for (int x = 0; x < page.width(); ++x) {
            const QColor pixel = page.pixelColor(x, y);
            if (qAbs(pixel.red() - colour.red()) < 40 && qAbs(pixel.green() - colour.green()) < 40
                && qAbs(pixel.blue() - colour.blue()) < 40)
                bounds |= QRect(x, y, 1, 1);
        }
    }
    return bounds;
}

enum class Output { Pdf, Printer };

struct OutputCase {
    const char* name;
    Output output;
    const char* activity;
};

void PrintTo(const OutputCase& row, std::ostream* out)
{
    *out << row.name;
}

class PagesTest : public ShareSheetTest, public ::testing::WithParamInterface<OutputCase> {
protected:
    void SetUp() override
    {
        ShareSheetTest::SetUp();
        for (const char* tool : { "pdftotext", "pdftoppm", "pdfinfo" }) {
            if (!hasTool(tool))
                GTEST_SKIP() << "needs " << tool << " (poppler-utils)";
        }
        pdf = path(QStringLiteral("Shared.pdf"));
        (GetParam().output == Output::Pdf ? chosenPdf : printerFile) = pdf;
    }

    QString pdf;
};

// The text and the pictures come out on pages: the text first, each picture as wide as the
// page (or as tall, for a tall one), its shape kept, on a new page when it does not fit.
TEST_P(PagesTest, LaysTheTextAndTheImagesOutOnPages)
{
    const QColor wideColour(220, 30, 30);
    const QColor tallColour(30, 30, 220);
    present({ sharedText, std::make_shared<UIImage>([&] {
                 QImage image(640, 480, QImage::Format_RGB32);
                 image.fill(wideColour);
                 return image;
             }()),
        std::make_shared<UIImage>([&] {
            QImage image(200, 800, QImage::Format_RGB32);
            image.fill(tallColour);
            return image;
        }()) });
    choose(GetParam().activity);
    ASSERT_TRUE(completedOnce());
    EXPECT_EQ(message(), nullptr);
    EXPECT_TRUE(fileBytes(pdf).startsWith("%PDF"));
    if (GetParam().output == Output::Pdf) {
        EXPECT_EQ(record.suggestedPdfName, QStringLiteral("Entry.pdf"));
    }

    // Page one: the text, then the wide picture across the page; page two: the tall picture
    // from the top to the bottom margin.
    EXPECT_EQ(pdfPages(pdf), 2);
    EXPECT_EQ(pdfText(pdf, 1), sharedText);
    const int dpi = 40;
    const QImage first = renderedPage(pdf, 1, dpi);
    ASSERT_FALSE(first.isNull());
    EXPECT_TRUE(showsMoreThanOneColour(first));
    const QRect wide = boundsOf(first, wideColour);
    const qreal dotsPerMillimetre = dpi / 25.4;
    const qreal contentWidth = (first.width() / dotsPerMillimetre - 40) * dotsPerMillimetre;
    EXPECT_NEAR(wide.width(), contentWidth, 3);
    EXPECT_NEAR(qreal(wide.height()) / wide.width(), 480.0 / 640.0, 0.03);
    EXPECT_NEAR(wide.left(), 20 * dotsPerMillimetre, 2);

    const QImage second = renderedPage(pdf, 2, dpi);
    const QRect tall = boundsOf(second, tallColour);
    const qreal contentHeight = (second.height() / dotsPerMillimetre - 40) * dotsPerMillimetre;
    EXPECT_NEAR(tall.height(), contentHeight, 3);
    EXPECT_NEAR(qreal(tall.width()) / tall.height(), 200.0 / 800.0, 0.03);
    EXPECT_TRUE(boundsOf(second, wideColour).isEmpty());
}

INSTANTIATE_TEST_SUITE_P(Outputs, PagesTest,
    ::testing::Values(OutputCase { "SaveAsPDF", Output::Pdf, UIActivityTypes::saveAsPDF },
        OutputCase { "Print", Output::Printer, UIActivityTypes::print }),
    [](const auto& info) { return std::string(info.param.name); });

// A long text goes on over as many pages as it needs, no line lost at a page's end, and a long
// paragraph wraps at the page width.
TEST_P(PagesTest, ALongTextContinuesOnTheNextPages)
{
    QStringList lines;
    for (int i = 1; i <= 120; ++i)
        lines << QStringLiteral("Zeile %1 über den Tag").arg(i);
    QStringList words;
    for (int i = 1; i <= 400; ++i)
        words << QStringLiteral("Wort%1").arg(i);
    const QString text = lines.join('\n') + '\n' + words.join(' ');
    present({ text });
    choose(GetParam().activity);
    ASSERT_TRUE(completedOnce());
    EXPECT_GE(pdfPages(pdf), 3);
    EXPECT_EQ(pdfText(pdf), QString(text).simplified());
    EXPECT_TRUE(pdfText(pdf, 1).startsWith(QStringLiteral("Zeile 1 über den Tag Zeile 2 ")));
}

class PagesFailure : public PagesTest { };

// A file that cannot be written or a printer that refuses: the person is told, and an existing
// file stays as it was.
TEST_P(PagesFailure, SaysSoAndLeavesAnExistingFileAlone)
{
    const QString target = path(QStringLiteral("Gone/Shared.pdf"));
    (GetParam().output == Output::Pdf ? chosenPdf : printerFile) = target;
    present({ sharedText });
    choose(GetParam().activity);
    EXPECT_EQ(completions.front().second, false);
    QMessageBox* box = message();
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->parentWidget(), window);
    EXPECT_TRUE(box->text().contains(QDir::toNativeSeparators(target)))
        << box->text().toStdString();
    closeMessage(box);
    EXPECT_FALSE(QFileInfo::exists(target));
}

INSTANTIATE_TEST_SUITE_P(Outputs, PagesFailure,
    ::testing::Values(OutputCase { "SaveAsPDF", Output::Pdf, UIActivityTypes::saveAsPDF },
        OutputCase { "Print", Output::Printer, UIActivityTypes::print }),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ShareSheetTest, ACancelledPrintDialogPrintsNothing)
{
    present({ sharedText });
    choose(UIActivityTypes::print);
    EXPECT_EQ(completions.front().second, false);
    EXPECT_EQ(message(), nullptr);
    EXPECT_EQ(filesIn(temporary.path()), QStringList());
}

} // namespace
