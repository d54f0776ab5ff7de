// A whole page of host-look widgets (frames, fields, buttons, group boxes, indicators, an item
// view) at the four brightness levels and at device pixel ratios 1 and 2: drawn with the rounded
// shapes made of corners and fills, it is pixel for pixel the page drawn with the shapes' own
// paths, and on the offscreen platform the images in tests/pagepixels/data, rendered before the
// shapes were made of pieces. The page shows no text, so that fonts do not enter the comparison.
// ZOVEK_WRITE_REFERENCE=1 writes the images instead.
#include "ZOVEKQtManager.h"
#include "spectrumstyle/roundedshapes.h"
#include "testing/fakehost.h"

#include <QtGui/QImage>
#include <QtTest/QtTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QDialog>
#include <QtWidgets/QFrame>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QListWidget>
#include <QtWidgets/QPlainTextEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QRadioButton>
#include <QtWidgets/QSpinBox>
#include <QtWidgets/QVBoxLayout>

#include <memory>

using namespace ZOVEKQtManager;

namespace {

const char kReferenceFolder[] = ZOVEK_SOURCE_DIR "/tests/pagepixels/data/";
const QSize kPageSize(360, 250);

// A spin box at its minimum shows its special value: a space draws no glyph.
QSpinBox *blankSpinBox()
{
    auto *spin = new QSpinBox;
    spin->setSpecialValueText(QStringLiteral(" "));
    return spin;
}

std::unique_ptr<QDialog> buildPage()
{
    auto dialog = std::make_unique<QDialog>();
    auto *grid = new QGridLayout(dialog.get());
    int row = 0;

    auto *focused = new QLineEdit;
    auto *disabledEdit = new QLineEdit;
    disabledEdit->setEnabled(false);
    auto *readOnly = new QLineEdit;
    readOnly->setReadOnly(true);
    grid->addWidget(new QLineEdit, row, 0);
    grid->addWidget(focused, row, 1);
    grid->addWidget(disabledEdit, row, 2);
    grid->addWidget(readOnly, row++, 3);

    auto *editableCombo = new QComboBox;
    editableCombo->setEditable(true);
    auto *disabledSpin = blankSpinBox();
    disabledSpin->setEnabled(false);
    grid->addWidget(new QComboBox, row, 0);
    grid->addWidget(editableCombo, row, 1);
    grid->addWidget(blankSpinBox(), row, 2);
    grid->addWidget(disabledSpin, row++, 3);

    auto *defaultButton = new QPushButton;
    defaultButton->setDefault(true);
    auto *checkedButton = new QPushButton;
    checkedButton->setCheckable(true);
    checkedButton->setChecked(true);
    auto *disabledButton = new QPushButton;
    disabledButton->setEnabled(false);
    grid->addWidget(new QPushButton, row, 0);
    grid->addWidget(defaultButton, row, 1);
    grid->addWidget(checkedButton, row, 2);
    grid->addWidget(disabledButton, row++, 3);

    auto *checked = new QCheckBox;
    checked->setChecked(true);
    auto *partly = new QCheckBox;
    partly->setTristate(true);
    partly->setCheckState(Qt::PartiallyChecked);
    auto *radio = new QRadioButton;
    radio->setChecked(true);
    grid->addWidget(checked, row, 0);
    grid->addWidget(partly, row, 1);
    grid->addWidget(radio, row, 2);
    grid->addWidget(new QRadioButton, row++, 3);

    auto *group = new QGroupBox;
    (new QVBoxLayout(group))->addWidget(new QLineEdit);
    auto *disabledGroup = new QGroupBox;
    disabledGroup->setEnabled(false);
    (new QVBoxLayout(disabledGroup))->addWidget(new QCheckBox);
    auto *panel = new QFrame;
    panel->setFrameShape(QFrame::StyledPanel);
    auto *box = new QFrame;
    box->setFrameShape(QFrame::Box);
    grid->addWidget(group, row, 0);
    grid->addWidget(disabledGroup, row, 1);
    grid->addWidget(panel, row, 2);
    grid->addWidget(box, row++, 3);

    auto *line = new QFrame;
    line->setFrameShape(QFrame::HLine);
    grid->addWidget(line, row++, 0, 1, 4);
    grid->addWidget(new QListWidget, row, 0, 1, 2);
    grid->addWidget(new QPlainTextEdit, row++, 2, 1, 2);

    QtManager::MakeDVAStyleAware(dialog.get(), true);
    dialog->setFixedSize(kPageSize);
    dialog->show();
    QApplication::setActiveWindow(dialog.get());
    focused->setFocus(Qt::OtherFocusReason);
    QCoreApplication::processEvents();
    return dialog;
}

QImage render(QWidget *page, int ratio)
{
    QImage image(page->size() * ratio, QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(ratio);
    image.fill(Qt::transparent);
    page->render(&image);
    return image.convertToFormat(QImage::Format_ARGB32);
}

} // namespace

class tst_PagePixels : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        QtManager::SetSPBasicSuite(fake.basicSuite());
        QtManager::IncreaseDialogCount();
        QVERIFY(qApp);
        // The focused field's cursor stays on instead of blinking with the clock.
        QApplication::setCursorFlashTime(0);
    }

    void cleanupTestCase() { QtManager::DecreaseDialogCount(); }

    void page_data()
    {
        QTest::addColumn<double>("brightness");
        QTest::addColumn<int>("ratio");
        const struct
        {
            const char *name;
            double brightness;
        } levels[] = {{"light", 1.0}, {"medium-light", 0.502}, {"medium-dark", 0.5}, {"dark", 0.0}};
        for (const auto &level : levels) {
            for (int ratio : {1, 2})
                QTest::addRow("%s@%dx", level.name, ratio) << level.brightness << ratio;
        }
    }

    void page()
    {
        QFETCH(double, brightness);
        QFETCH(int, ratio);
        QtManager::SetupUIColorScheme(brightness);
        const std::unique_ptr<QDialog> page = buildPage();
        const QImage actual = render(page.get(), ratio);
        SetRoundedShapePiecesEnabled(false);
        const QImage paths = render(page.get(), ratio);
        SetRoundedShapePiecesEnabled(true);
        const QString fromPaths = firstDifference(actual, paths);
        QVERIFY2(fromPaths.isEmpty(), qPrintable(QStringLiteral("from the paths: ") + fromPaths));
        // Images of another platform's rendering would differ in anti-aliased pixels.
        if (QGuiApplication::platformName() != QLatin1String("offscreen"))
            return;
        const QString file = QString::fromUtf8(kReferenceFolder)
            + QString::fromLatin1(QTest::currentDataTag()) + QStringLiteral(".png");
        if (qEnvironmentVariableIsSet("ZOVEK_WRITE_REFERENCE")) {
            QVERIFY(paths.save(file));
            QSKIP("reference written");
        }
        const QImage expected = QImage(file).convertToFormat(QImage::Format_ARGB32);
        QVERIFY2(!expected.isNull(), qPrintable(file));
        const QString fromFile = firstDifference(actual, expected);
        QVERIFY2(fromFile.isEmpty(), qPrintable(file + QStringLiteral(": ") + fromFile));
    }

private:
    // Where the images first differ, or nothing when they are the same.
    static QString firstDifference(const QImage &actual, const QImage &expected)
    {
        if (actual.size() != expected.size())
            return QStringLiteral("sizes differ");
        for (int y = 0; y < actual.height(); ++y) {
            for (int x = 0; x < actual.width(); ++x) {
                if (actual.pixel(x, y) != expected.pixel(x, y)) {
                    return QStringLiteral("first difference at (%1, %2): %3, expected %4")
                        .arg(x)
                        .arg(y)
                        .arg(actual.pixel(x, y), 8, 16)
                        .arg(expected.pixel(x, y), 8, 16);
                }
            }
        }
        return QString();
    }

    testing::FakeHost fake;
};

QTEST_APPLESS_MAIN(tst_PagePixels)
#include "tst_pagepixels.moc"
