// Small style sheets on single widgets of a host-look dialog: Qt's style-sheet style changes what
// the sheet says and leaves the rest to the host look, as a plug-in expects.
#include "ZOVEKQtManager.h"
#include "colorscheme/uicolorscheme.h"
#include "testing/fakehost.h"
#include "tests/controlpainting/paintprobe.h"
#include "tests/stylecontract/contrast.h"

#include <QtTest/QtTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QDialog>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QSpinBox>
#include <QtWidgets/QStyleOption>

using namespace ZOVEKQtManager;
using namespace PaintProbe;
using S = UIColorScheme;

namespace {

// The four anchor levels of the scheme, as brightness values.
void addLevels()
{
    QTest::addColumn<double>("brightness");
    QTest::newRow("light") << 1.0;
    QTest::newRow("medium light") << 128.0 / 255.0;
    QTest::newRow("medium dark") << 0.5;
    QTest::newRow("dark") << 0.0;
}

// A dialog in the host look, shown so that the style-sheet style polishes its widgets.
struct HostDialog
{
    QDialog dialog;
    HostDialog() { QtManager::MakeDVAStyleAware(&dialog, true); }
    template<class W>
    W *add(const QString &sheet, const QRect &geometry)
    {
        auto *widget = new W(&dialog);
        if (!sheet.isEmpty())
            widget->setStyleSheet(sheet);
        widget->setGeometry(geometry);
        return widget;
    }
    void show()
    {
        dialog.resize(300, 200);
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    }
};

// The pixel in area that stands out most from the background.
QColor strongestInk(const QImage &image, const QRect &area, const QColor &background)
{
    QColor best = background;
    double bestContrast = 1.0;
    const QRect r = area & image.rect();
    for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x) {
            const QColor c = pixel(image, x, y);
            const double k = contrast(c, background);
            if (k > bestContrast) {
                bestContrast = k;
                best = c;
            }
        }
    return best;
}

QStyleOptionSpinBox spinBoxOption(const QSpinBox *spin)
{
    QStyleOptionSpinBox option;
    option.initFrom(spin);
    option.buttonSymbols = spin->buttonSymbols();
    option.frame = spin->hasFrame();
    option.subControls = QStyle::SC_SpinBoxFrame | QStyle::SC_SpinBoxEditField
        | QStyle::SC_SpinBoxUp | QStyle::SC_SpinBoxDown;
    option.stepEnabled = QAbstractSpinBox::StepUpEnabled | QAbstractSpinBox::StepDownEnabled;
    return option;
}

} // namespace

class TestStyleSheetBase : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void buttonBackgroundShows_data();
    void buttonBackgroundShows();
    void spinBoxPaddingKeepsButtons_data();
    void spinBoxPaddingKeepsButtons();
    void lineEditBorderKeepsBase_data();
    void lineEditBorderKeepsBase();
    void comboBoxPaddingKeepsText_data();
    void comboBoxPaddingKeepsText();

private:
    testing::FakeHost fake;
};

void TestStyleSheetBase::initTestCase()
{
    QtManager::SetSPBasicSuite(fake.basicSuite());
    fake.themeColors.clear();
    QtManager::IncreaseDialogCount();
    QVERIFY(QCoreApplication::instance());
}

void TestStyleSheetBase::cleanupTestCase()
{
    if (QCoreApplication::instance())
        QtManager::DecreaseDialogCount();
}

void TestStyleSheetBase::buttonBackgroundShows_data()
{
    addLevels();
}

void TestStyleSheetBase::buttonBackgroundShows()
{
    QFETCH(double, brightness);
    QtManager::SetupUIColorScheme(brightness);
    HostDialog host;
    // The field takes the focus: a focused button shows the accent.
    auto *field = host.add<QLineEdit>(QString(), QRect(10, 50, 100, 24));
    auto *button = host.add<QPushButton>(
        QStringLiteral("QPushButton { background: #88c; }"), QRect(10, 10, 100, 30));
    host.show();
    field->setFocus();
    const QImage image = button->grab().toImage();
    // Left of the (empty) caption, inside the frame.
    const QColor fill = pixel(image, 12, image.height() / 2);
    QVERIFY2(sameColor(fill, QColor(0x88, 0x88, 0xcc), 2), qPrintable(fill.name()));
}

void TestStyleSheetBase::spinBoxPaddingKeepsButtons_data()
{
    QTest::addColumn<QString>("sheet");
    QTest::addColumn<bool>("rightToLeft");
    QTest::newRow("leading padding") << QStringLiteral("QSpinBox { padding-left: 6px; }") << false;
    QTest::newRow("padding all round") << QStringLiteral("QSpinBox { padding: 3px; }") << false;
    QTest::newRow("trailing padding")
        << QStringLiteral("QSpinBox { padding-right: 6px; }") << false;
    QTest::newRow("leading padding, right to left")
        << QStringLiteral("QSpinBox { padding-right: 6px; }") << true;
}

void TestStyleSheetBase::spinBoxPaddingKeepsButtons()
{
    QFETCH(QString, sheet);
    QFETCH(bool, rightToLeft);
    QtManager::SetupUIColorScheme(1.0);
    HostDialog host;
    if (rightToLeft)
        host.dialog.setLayoutDirection(Qt::RightToLeft);
    auto *spin = host.add<QSpinBox>(sheet, QRect(10, 10, 120, 24));
    auto *plain = host.add<QSpinBox>(QString(), QRect(10, 50, 120, 24));
    host.show();
    auto *edit = spin->findChild<QLineEdit *>();
    QVERIFY(edit);
    const QStyleOptionSpinBox option = spinBoxOption(spin);
    for (QStyle::SubControl part : {QStyle::SC_SpinBoxUp, QStyle::SC_SpinBoxDown}) {
        const QRect button = spin->style()->subControlRect(QStyle::CC_SpinBox, &option, part, spin);
        QVERIFY(!button.isEmpty());
        QVERIFY2(!edit->geometry().intersects(button),
            qPrintable(QStringLiteral("edit %1,%2 %3x%4 over button %5,%6 %7x%8")
                           .arg(edit->x())
                           .arg(edit->y())
                           .arg(edit->width())
                           .arg(edit->height())
                           .arg(button.x())
                           .arg(button.y())
                           .arg(button.width())
                           .arg(button.height())));
    }
    // The field keeps its room: it loses the sheet's padding (and the sheet's frame reckoning
    // a pixel or two), not the buttons' width a second time.
    const int plainWidth = plain->findChild<QLineEdit *>()->width();
    QVERIFY2(edit->width() >= plainWidth - 6 - 2,
        qPrintable(QStringLiteral("%1 against %2").arg(edit->width()).arg(plainWidth)));
}

void TestStyleSheetBase::lineEditBorderKeepsBase_data()
{
    addLevels();
}

void TestStyleSheetBase::lineEditBorderKeepsBase()
{
    QFETCH(double, brightness);
    QtManager::SetupUIColorScheme(brightness);
    HostDialog host;
    // The focus stays away from both fields: a focused field shows its own base.
    auto *focus = host.add<QLineEdit>(QString(), QRect(10, 90, 120, 24));
    auto *plain = host.add<QLineEdit>(QString(), QRect(10, 10, 120, 24));
    auto *edit = host.add<QLineEdit>(
        QStringLiteral("QLineEdit { border: 1px solid green; }"), QRect(10, 50, 120, 24));
    plain->setText(QStringLiteral("MMMM"));
    edit->setText(QStringLiteral("MMMM"));
    host.show();
    focus->setFocus();
    const QImage plainImage = plain->grab().toImage();
    const QImage image = edit->grab().toImage();
    // Right of the text, inside the border.
    const QColor base = pixel(image, image.width() - 6, image.height() / 2);
    const QColor plainBase = pixel(plainImage, plainImage.width() - 6, plainImage.height() / 2);
    // Still open: a sheet that draws the border itself fills the field from Qt's application
    // palette, which the host look is never asked about; only where that palette's base is the
    // scheme's does the field look right.
    if (!sameColor(QGuiApplication::palette().color(QPalette::Base), plainBase, 2))
        QEXPECT_FAIL(
            "", "the style-sheet style fills the field from the application palette", Abort);
    QVERIFY2(sameColor(base, plainBase, 2), qPrintable(base.name() + " " + plainBase.name()));
    const QColor ink = strongestInk(image, QRect(2, 2, 50, image.height() - 4), base);
    QVERIFY2(contrast(ink, base) >= 4.5, qPrintable(ink.name() + " on " + base.name()));
}

void TestStyleSheetBase::comboBoxPaddingKeepsText_data()
{
    addLevels();
}

void TestStyleSheetBase::comboBoxPaddingKeepsText()
{
    QFETCH(double, brightness);
    QtManager::SetupUIColorScheme(brightness);
    HostDialog host;
    auto *plain = host.add<QComboBox>(QString(), QRect(10, 10, 140, 28));
    auto *padded = host.add<QComboBox>(
        QStringLiteral("QComboBox { padding: 4px; }"), QRect(10, 50, 140, 28));
    for (QComboBox *combo : {plain, padded})
        combo->addItem(QStringLiteral("MMMMMM"));
    host.show();
    const auto textInk = [](QComboBox *combo) {
        const QImage image = combo->grab().toImage();
        const QColor background = pixel(image, image.width() / 2, 3);
        const QColor ink = strongestInk(image, QRect(4, 4, 70, image.height() - 8), background);
        return contrast(ink, background);
    };
    const double plainContrast = textInk(plain);
    const double paddedContrast = textInk(padded);
    QVERIFY2(paddedContrast >= plainContrast * 0.9,
        qPrintable(QStringLiteral("%1 against %2").arg(paddedContrast).arg(plainContrast)));
}

QTEST_APPLESS_MAIN(TestStyleSheetBase)
#include "tst_stylesheetbase.moc"
