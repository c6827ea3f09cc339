/*
 * Builds the Preferences dialog from settingDefinitions and keeps at most one open at a time. A
 * flag becomes a check box and a text setting a line edit; each starts from the stored value and
 * writes straight back to the standard user defaults when the person changes it. A warning row
 * above the controls follows whether the defaults can reach their file, first checked in the
 * constructor and then at each persistence notification.
 */
#include "PreferencesWindow.h"

#include "Settings.h"

#include "foundation/NSLocalizedString.h"
#include "foundation/NSNotificationCenter.h"
#include "foundation/NSUserDefaults.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>
#include <QPointer>
#include <QStyle>
#include <QVBoxLayout>

#include <map>

namespace {

// The QPointer turns null when the window is destroyed, so nobody has to clear it, and callers
// never see a dangling pointer.
QPointer<PreferencesWindow>& openWindow()
{
    static QPointer<PreferencesWindow> window;
    return window;
}

// The texts are stored in English and translated at each call. A key missing from the map gives an
// empty string, which makeExplanation turns into a hidden label.
NSString explanationOf(const NSString& key)
{
    static const std::map<NSString, const char*> explanations {
        { QString::fromLatin1(entryColorPreferenceKey),
            QT_TRANSLATE_NOOP("Localizable",
                "The editor shows the text in black on a white page, whatever the desktop's "
                "colours.") },
        { QString::fromLatin1(namePreferenceKey),
            QT_TRANSLATE_NOOP("Localizable", "The name that signs the entries you share.") },
        { QString::fromLatin1(signaturePreferenceKey),
            QT_TRANSLATE_NOOP("Localizable",
                "Shared text ends with a line bearing your name, when a name is set.") },
        { QString::fromLatin1(keepJournalPreferenceKey),
            QT_TRANSLATE_NOOP("Localizable",
                "The journal is saved on this computer and opens again at the next launch.") },
    };
    const auto found = explanations.find(key);
    return found == explanations.end() ? NSString() : NSLocalizedString(found->second);
}

// A short note under its control; under a check box it lines up with the box's text.
QLabel* makeExplanation(const NSString& key, const QWidget* control)
{
    auto* label = new QLabel(explanationOf(key));
    label->setWordWrap(true);
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    label->setForegroundRole(QPalette::PlaceholderText);
    label->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    label->setVisible(!label->text().isEmpty());
    if (qobject_cast<const QCheckBox*>(control)) {
        const QStyle* style = control->style();
        // The indent is the box's width plus the gap before its text: an indicator of 16 pixels
        // and a spacing of 6 would give a left margin of 22.
        label->setContentsMargins(style->pixelMetric(QStyle::PM_IndicatorWidth)
                + style->pixelMetric(QStyle::PM_CheckBoxLabelSpacing),
            0, 0, 0);
    }
    return label;
}

// Calls back when the settings start or stop reaching their file.
class PersistenceObserver : public NSObject {
public:
    // The callback is held by the selector's closure and the notification itself is ignored, since
    // the receiver reads the current state from the defaults.
    explicit PersistenceObserver(std::function<void()> onChange)
    {
        registerSelector("persistenceDidChange:",
            [onChange = std::move(onChange)](const NSObjectPtr&) { onChange(); });
    }
};

} // namespace

PreferencesWindow* PreferencesWindow::present()
{
    QPointer<PreferencesWindow>& window = openWindow();
    // Null both before the first use and after the last window was closed, so either case builds a
    // new one with freshly read values.
    if (!window)
        window = new PreferencesWindow;
    window->show();
    window->raise();
    window->activateWindow();
    return window;
}

PreferencesWindow* PreferencesWindow::current()
{
    return openWindow();
}

PreferencesWindow::PreferencesWindow()
{
    // Closing destroys the window, which is what empties the pointer in openWindow.
    setAttribute(Qt::WA_DeleteOnClose);
    setObjectName(QStringLiteral("preferences"));
    setWindowTitle(Localizable::tr("Preferences"));

    // Created without a parent; adding it to the dialog's layout below gives it one, and with it
    // an owner.
    m_saveWarning = new QWidget;
    m_saveWarning->setObjectName(QStringLiteral("saveWarning"));
    auto* icon = new QLabel;
    const int iconSize = style()->pixelMetric(QStyle::PM_SmallIconSize);
    icon->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxWarning).pixmap(iconSize));
    icon->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    m_saveWarningText = new QLabel;
    m_saveWarningText->setWordWrap(true);
    m_saveWarningText->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    auto* warningRow = new QHBoxLayout(m_saveWarning);
    warningRow->setContentsMargins(0, 0, 0, 0);
    warningRow->addWidget(icon);
    warningRow->addWidget(m_saveWarningText);

    auto* form = new QFormLayout;
    form->setFieldGrowthPolicy(QFormLayout::ExpandingFieldsGrow);
    form->setRowWrapPolicy(QFormLayout::DontWrapRows);
    form->setVerticalSpacing(12);
    for (const SettingDefinition& setting : settingDefinitions()) {
        const bool flag = setting.kind == SettingDefinition::Kind::Flag;
        QWidget* control = flag ? makeFlagControl(setting) : makeTextControl(setting);
        auto* field = new QVBoxLayout;
        field->setSpacing(2);
        field->addWidget(control);
        QLabel* explanation = makeExplanation(setting.key, control);
        field->addWidget(explanation);
        // The note is a separate label, so it is also attached to the control for screen readers.
        control->setAccessibleDescription(explanation->text());
        if (flag) {
            // A check box carries its own title, so the label column stays empty and the box lines
            // up with the text fields.
            form->addRow(QString(), field);
            continue;
        }
        // The label names its field for a screen reader, and its mnemonic focuses it.
        auto* label = new QLabel(NSLocalizedString(setting.title) + QLatin1Char(':'));
        label->setBuddy(control);
        form->addRow(label, field);
    }

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close);
    // The Close button has the reject role. QDialog::reject ends the dialog through done(), which
    // honours WA_DeleteOnClose, so this path destroys the window too.
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_saveWarning);
    layout->addLayout(form);
    layout->addStretch();
    layout->addWidget(buttons);
    setMinimumWidth(520);
    // The window is not visible yet, so this call sets the text and the row's visibility without
    // resizing anything.
    refreshSaveWarning();
    // Writes are coalesced, so a failure can come after the change that caused it.
    m_persistenceObserver = std::make_shared<PersistenceObserver>([this] { refreshSaveWarning(); });
    // The centre receives a raw pointer, so the member has to keep the observer alive until the
    // destructor removes it. The last argument limits it to notifications from the standard
    // defaults.
    NSNotificationCenter::defaultCenter().addObserver(m_persistenceObserver.get(),
        "persistenceDidChange:", NSUserDefaults::persistenceDidChangeNotification(),
        NSUserDefaults::standardUserDefaults().get());
}

PreferencesWindow::~PreferencesWindow()
{
    // Comes before the members are destroyed: the observer's callback uses this window and must
    // not run once it is going away.
    NSNotificationCenter::defaultCenter().removeObserver(m_persistenceObserver.get());
}

QWidget* PreferencesWindow::makeFlagControl(const SettingDefinition& setting)
{
    auto* box = new QCheckBox(NSLocalizedString(setting.title));
    box->setObjectName(setting.key);
    box->setChecked(NSUserDefaults::standardUserDefaults()->boolForKey(setting.key));
    // Only the person's clicks write: showing the stored value must not.
    connect(box, &QCheckBox::clicked, this, [this, key = setting.key](bool checked) {
        NSUserDefaults::standardUserDefaults()->setBool(checked, key);
    });
    return box;
}

QWidget* PreferencesWindow::makeTextControl(const SettingDefinition& setting)
{
    // A missing value is shown as empty text, the counterpart of the handler below, which removes
    // the key when the text becomes empty.
    auto* edit = new QLineEdit(
        NSUserDefaults::standardUserDefaults()->stringForKey(setting.key).value_or(NSString()));
    edit->setObjectName(setting.key);
    edit->setClearButtonEnabled(true);
    // Qt's clear button shows only an icon: it is named by what it does.
    for (QToolButton* button : edit->findChildren<QToolButton*>()) {
        button->setAccessibleName(Localizable::tr("Clear"));
        button->setToolTip(Localizable::tr("Clear"));
    }
    // An empty text means no value, so it is removed rather than stored empty.
    connect(edit, &QLineEdit::textEdited, this, [this, key = setting.key](const QString& text) {
        auto defaults = NSUserDefaults::standardUserDefaults();
        if (text.isEmpty())
            defaults->removeObjectForKey(key);
        else
            defaults->setObject(text, key);
    });
    return edit;
}

// The text is renewed at each call, even when the row's visibility stays the same.
void PreferencesWindow::refreshSaveWarning()
{
    const auto defaults = NSUserDefaults::standardUserDefaults();
    const NSString warning
        = Localizable::tr("Settings cannot be saved to %1. Changes apply until Kestrelpad quits.");
    m_saveWarningText->setText(warning.arg(QDir::toNativeSeparators(defaults->filePath())));
    const bool shown = !defaults->isPersistent();
    // isVisibleTo asks whether the row would show if the window did, so it also works before the
    // window is open. A new row counts as visible: in the constructor a persistent store therefore
    // hides it, and a failing one returns here with the row left in place.
    if (shown == m_saveWarning->isVisibleTo(this))
        return;
    m_saveWarning->setVisible(shown);
    // An open window grows to make room for the warning rather than squeezing the controls.
    if (isVisible()) {
        // Activating the layout first makes heightForWidth count the new row. The height only
        // grows: a window 300 high that needs 340 becomes 340, while one that needs 280 stays at
        // 300, so hiding the warning does not shrink it.
        layout()->activate();
        resize(width(), qMax(height(), heightForWidth(width())));
    }
}
