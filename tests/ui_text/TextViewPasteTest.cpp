#include "ui/UITextView.h"
#include "ui/UIViewController.h"
#include "ui/UIWindow.h"

#include <QApplication>
#include <QClipboard>
#include <QImage>
#include <QMainWindow>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QTest>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include <functional>

namespace {

// What the clipboard holds when the person pastes.
struct ClipboardContent {
    const char* name;
    std::function<void(QClipboard::Mode)> fill;
    QString pasted;
};

// How the person pastes.
struct PasteGesture {
    const char* name;
    QClipboard::Mode mode;
    std::function<void(QPlainTextEdit*)> paste;
};

void PrintTo(const ClipboardContent& content, std::ostream* out)
{
    *out << content.name;
}

void PrintTo(const PasteGesture& gesture, std::ostream* out)
{
    *out << gesture.name;
}

const ClipboardContent contents[] = {
    { "cleared", [](QClipboard::Mode mode) { QGuiApplication::clipboard()->clear(mode); }, {} },
    { "noFormats",
        [](QClipboard::Mode mode) {
            QGuiApplication::clipboard()->setMimeData(new QMimeData, mode);
        },
        {} },
    { "imageOnly",
        [](QClipboard::Mode mode) {
            QImage image(4, 4, QImage::Format_RGB32);
            image.fill(Qt::red);
            QGuiApplication::clipboard()->setImage(image, mode);
        },
        {} },
    { "emptyText",
        [](QClipboard::Mode mode) { QGuiApplication::clipboard()->setText(QString(), mode); }, {} },
    { "text",
        [](QClipboard::Mode mode) {
            QGuiApplication::clipboard()->setText(QStringLiteral(" und Grüße"), mode);
        },
        QStringLiteral(" und Grüße") },
};

const PasteGesture gestures[] = {
    { "ctrlV", QClipboard::Clipboard,
        [](QPlainTextEdit* edit) { QTest::keyClick(edit, Qt::Key_V, Qt::ControlModifier); } },
    { "shiftInsert", QClipboard::Clipboard,
        [](QPlainTextEdit* edit) { QTest::keyClick(edit, Qt::Key_Insert, Qt::ShiftModifier); } },
    { "middleClick", QClipboard::Selection,
        [](QPlainTextEdit* edit) {
            QTest::mouseClick(edit->viewport(), Qt::MiddleButton, {}, QPoint(200, 10));
        } },
};

class TextViewPasteTest
    : public ::testing::TestWithParam<std::tuple<ClipboardContent, PasteGesture>> {
protected:
    void SetUp() override
    {
        auto controller = std::make_shared<UIViewController>();
        textView = std::make_shared<UITextView>();
        auto* layout = new QVBoxLayout(controller->view()->widget());
        controller->view()->addSubview(textView);
        layout->addWidget(textView->widget());
        window = std::make_shared<UIWindow>();
        window->setRootViewController(controller);
        window->mainWindow()->resize(400, 300);
        window->makeKeyAndVisible();
        ASSERT_TRUE(QTest::qWaitForWindowActive(window->mainWindow()));
    }

    void TearDown() override
    {
        window.reset();
        textView.reset();
        EXPECT_TRUE(QApplication::topLevelWidgets().isEmpty());
    }

    std::shared_ptr<UITextView> textView;
    std::shared_ptr<UIWindow> window;
};

// A paste inserts the clipboard's text, and nothing at all when there is no text to take:
// Qt's plain-text editing would otherwise read a format of a clipboard that has none.
TEST_P(TextViewPasteTest, InsertsTheClipboardTextOrNothing)
{
    const auto& [content, gesture] = GetParam();
    if (gesture.mode == QClipboard::Selection && !QGuiApplication::clipboard()->supportsSelection())
        GTEST_SKIP() << "this platform has no selection clipboard";
    QPlainTextEdit* edit = textView->textEdit();
    textView->setText(QStringLiteral("Hallo"));
    QTest::mouseClick(edit->viewport(), Qt::LeftButton, {}, QPoint(200, 10));
    QTest::keyClick(edit, Qt::Key_End, Qt::ControlModifier);
    content.fill(gesture.mode);

    gesture.paste(edit);

    EXPECT_EQ(textView->text(), QStringLiteral("Hallo") + content.pasted);
}

INSTANTIATE_TEST_SUITE_P(Clipboards, TextViewPasteTest,
    ::testing::Combine(::testing::ValuesIn(contents), ::testing::ValuesIn(gestures)),
    [](const auto& info) {
        return std::string(std::get<0>(info.param).name) + "_" + std::get<1>(info.param).name;
    });

} // namespace
