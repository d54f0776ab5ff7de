// The style plugin in programs that own their QApplication: loaded through QStyleFactory (also
// before the application exists), chosen with -style or QT_STYLE_OVERRIDE, drawing what the
// library's own dialogs show, releasing its resources with the application, telling an unreadable
// brightness; and Qt's own "styles" example started with -style spectrum.
#include "ZOVEKQtManager.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QProcess>
#include <QtCore/QTemporaryDir>
#include <QtGui/QImage>
#include <QtTest/QtTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QDialog>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QProgressBar>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QSlider>
#include <QtWidgets/QStyle>
#include <QtWidgets/QStyleFactory>
#include <QtWidgets/QVBoxLayout>

#include <memory>
#include <vector>

using namespace ZOVEKQtManager;

namespace {

// Set in this process for the tests that load the plugin here and in the child's environment for
// the example. Its name is also the filter that picks the plugin's own warning out of everything
// collected.
constexpr char BrightnessVariable[] = "ZOVEK_SPECTRUM_BRIGHTNESS";
constexpr char ScreenshotVariable[] = "ZOVEK_SPECTRUM_SCREENSHOT";
constexpr char StyleKey[] = "spectrum";
// An icon of the library's bundle, visible to Qt only while the look's resources exist.
constexpr char BundledIcon[] = ":/HostIcons/SP_Info_Sm_N.png";
// Fixed so that the library's dialog and the program's dialog give images of equal size, which the
// pixel-by-pixel comparison needs.
const QSize DialogSize(320, 260);

// A program's own application, built from the arguments given (the program name first).
class ProgramApplication
{
public:
    // QApplication keeps a reference to argc and the argv pointers for as long as it lives, so the
    // converted strings, the pointer array and the count are members rather than locals of this
    // constructor.
    explicit ProgramApplication(const QStringList &arguments)
    {
        for (const QString &argument : arguments)
            storage.push_back(argument.toLocal8Bit());
        // A second pass, run once storage has stopped growing. The non-const reference matters:
        // data() then yields the writable char * that argv needs, pointing into bytes that storage
        // owns.
        for (QByteArray &argument : storage)
            argv.push_back(argument.data());
        argc = int(argv.size());
        application = std::make_unique<QApplication>(argc, argv.data());
    }

private:
    std::vector<QByteArray> storage;
    std::vector<char *> argv;
    int argc = 0;
    // Declared last so that it is destroyed first, while argc, argv and the strings behind them
    // still exist.
    std::unique_ptr<QApplication> application;
};

// A small dialog with the controls whose look differs most between styles.
std::unique_ptr<QDialog> makeDialog()
{
    // Controls are created without a parent; adding them to the dialog's layout makes the dialog
    // their owner, so destroying the dialog frees them all. Both renderings must come from this
    // one function, or a difference in content would count as a difference in style.
    auto dialog = std::make_unique<QDialog>();
    auto *layout = new QVBoxLayout(dialog.get());
    layout->addWidget(new QLineEdit(QStringLiteral("Layer 1")));
    auto *combo = new QComboBox;
    combo->addItems({QStringLiteral("Points"), QStringLiteral("Pixels")});
    layout->addWidget(combo);
    auto *check = new QCheckBox(QStringLiteral("Preview"));
    check->setChecked(true);
    layout->addWidget(check);
    auto *slider = new QSlider(Qt::Horizontal);
    // Within the slider's default range of 0 to 99, so the handle stands away from both ends and
    // the groove shows on each side of it.
    slider->setValue(60);
    layout->addWidget(slider);
    auto *progress = new QProgressBar;
    progress->setValue(40);
    layout->addWidget(progress);
    auto *button = new QPushButton(QStringLiteral("OK"));
    button->setDefault(true);
    layout->addWidget(button);
    dialog->setFixedSize(DialogSize);
    return dialog;
}

// Shows the dialog and handles pending events first, so that it is polished and laid out by the
// style in force before it is grabbed. Converting to RGB32 makes the pixels opaque, leaving only
// colour to compare.
QImage grabShown(QDialog *dialog)
{
    dialog->show();
    QCoreApplication::processEvents();
    return dialog->grab().toImage().convertToFormat(QImage::Format_RGB32);
}

// The dialog as a plug-in shows it through the library, at the brightness given.
QImage libraryRendering(double brightness)
{
    // The count is raised before any widget is made, because this test program starts with no
    // application and widgets cannot exist without one. The matching decrease below must be
    // reached, or the library's application would still be there when the caller builds its own.
    QtManager::IncreaseDialogCount();
    QtManager::SetupUIColorScheme(brightness);
    // Declared outside the block because the dialog has to be destroyed before the count drops,
    // while the image is still needed afterwards; a QImage, unlike a QPixmap, does not depend on
    // the application.
    QImage image;
    {
        std::unique_ptr<QDialog> dialog = makeDialog();
        QtManager::MakeDVAStyleAware(dialog.get(), true);
        image = grabShown(dialog.get());
    }
    QtManager::DecreaseDialogCount();
    return image;
}

int differingPixels(const QImage &a, const QImage &b)
{
    // Images of different size count as wholly different, which also keeps the loops from reading
    // outside b.
    if (a.size() != b.size())
        return a.width() * a.height();
    int count = 0;
    for (int y = 0; y < a.height(); ++y) {
        for (int x = 0; x < a.width(); ++x)
            count += a.pixel(x, y) != b.pixel(x, y);
    }
    return count;
}

// The warnings of the program (the plugin's among them) while one is watched.
QStringList Warnings;
// Must hold the handler returned by qInstallMessageHandler while collectWarnings is installed,
// since every message is passed on to it.
QtMessageHandler PreviousHandler = nullptr;

// Records warnings only, but forwards messages of every type, so the test log stays complete while
// counting goes on.
void collectWarnings(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    if (type == QtWarningMsg)
        Warnings.append(message);
    PreviousHandler(type, context, message);
}

// The mask drops the alpha byte, so 0xff323232 and 0x00323232 both count as the grey 50, 50, 50.
int pixelsOfColor(const QImage &image, QRgb color)
{
    int count = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x)
            count += (image.pixel(x, y) & RGB_MASK) == (color & RGB_MASK);
    }
    return count;
}

QStringList programArguments(const QStringList &more = QStringList())
{
    return QStringList {QStringLiteral("tst_styleplugin")} + more;
}

} // namespace

// Runs without a shared application: each test builds the one it needs and must have destroyed it
// before the next is made, as Qt allows one at a time.
class TestStylePlugin : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void cleanup();
    void drawsTheLibraryLook_data();
    void drawsTheLibraryLook();
    void brightnessSetting_data();
    void brightnessSetting();
    void noWidgetApplication_data();
    void noWidgetApplication();
    void chosenByTheProgram_data();
    void chosenByTheProgram();
    void qtStylesExample_data();
    void qtStylesExample();
};

// Qt Test calls this after every data row, including failed ones, so a setting made by one row
// cannot reach the next.
void TestStylePlugin::cleanup()
{
    qunsetenv(BrightnessVariable);
    qunsetenv("QT_STYLE_OVERRIDE");
}

void TestStylePlugin::drawsTheLibraryLook_data()
{
    QTest::addColumn<QByteArray>("setting");
    QTest::addColumn<double>("brightness");
    QTest::addColumn<int>("background");
    // The style made and set before the program's application exists, as Qt documents.
    QTest::addColumn<bool>("beforeApplication");
    // The setting and the brightness say the same thing in two forms: the text goes to the plugin,
    // the number to the library. The background is the grey expected from both, for example "0.5"
    // and 0.5 giving 83.
    QTest::newRow("light") << QByteArray("light") << 1.0 << 240 << false;
    QTest::newRow("dark") << QByteArray("dark") << 0.0 << 50 << false;
    QTest::newRow("medium-dark as a number") << QByteArray("0.5") << 0.5 << 83 << false;
    QTest::newRow("dark, set before the application") << QByteArray("dark") << 0.0 << 50 << true;
}

// Each row makes and destroys two applications: the library's, then the program's own.
void TestStylePlugin::drawsTheLibraryLook()
{
    QFETCH(QByteArray, setting);
    QFETCH(double, brightness);
    QFETCH(int, background);
    QFETCH(bool, beforeApplication);

    // Rendered first and completely finished before the program's application is built, since the
    // two cannot exist together.
    const QImage expected = libraryRendering(brightness);
    // Establishes that the icon is gone after the library's turn; otherwise finding it later would
    // not show that the plugin had brought the resources in.
    QVERIFY(!QFile::exists(QLatin1String(BundledIcon)));

    qputenv(BrightnessVariable, setting);
    QImage actual;
    {
        if (beforeApplication) {
            // setStyle takes ownership even with no application yet, and the QApplication built
            // next adopts this style.
            QStyle *early = QStyleFactory::create(QLatin1String(StyleKey));
            QVERIFY(early);
            QApplication::setStyle(early);
        }
        ProgramApplication application(programArguments());
        if (!beforeApplication) {
            // Held by a unique_ptr until the null check has passed, then released because setStyle
            // takes ownership.
            std::unique_ptr<QStyle> style(QStyleFactory::create(QLatin1String(StyleKey)));
            QVERIFY(style);
            QApplication::setStyle(style.release());
        }
        QVERIFY(QApplication::style()->inherits("QSpectrumStyle"));
        QVERIFY(QFile::exists(QLatin1String(BundledIcon)));
        // Declared after the application, so it is destroyed before it at the end of the block.
        std::unique_ptr<QDialog> dialog = makeDialog();
        actual = grabShown(dialog.get());
    }
    // Released with the application.
    QVERIFY(!QFile::exists(QLatin1String(BundledIcon)));

    QCOMPARE(actual.size(), expected.size());
    // Pixel (2, 2) lies in the layout's margin, clear of any control, so it shows the plain window
    // background. Checking it against a fixed grey catches the case where both renderings agree
    // but are equally wrong.
    QCOMPARE(QColor(actual.pixel(2, 2)), QColor(background, background, background));
    // On a mismatch both images are kept in the temporary directory so they can be compared by
    // eye.
    if (const int differing = differingPixels(actual, expected)) {
        actual.save(QDir::temp().filePath(QStringLiteral("styleplugin-actual.png")));
        expected.save(QDir::temp().filePath(QStringLiteral("styleplugin-expected.png")));
        QFAIL(qPrintable(
            QStringLiteral("%1 pixels differ from the library's own dialog").arg(differing)));
    }
}

void TestStylePlugin::brightnessSetting_data()
{
    QTest::addColumn<QByteArray>("setting");
    QTest::addColumn<int>("background");
    QTest::addColumn<bool>("warned");
    QTest::newRow("dark, spaced and capitalised") << QByteArray(" Dark ") << 50 << false;
    QTest::newRow("0") << QByteArray("0") << 50 << false;
    QTest::newRow(".5") << QByteArray(".5") << 83 << false;
    QTest::newRow("1.0") << QByteArray("1.0") << 240 << false;
    QTest::newRow("empty") << QByteArray("") << 240 << false;
    // Unreadable: light, with a word.
    QTest::newRow("abc") << QByteArray("abc") << 240 << true;
    // Above the largest double, about 1.8e308, so it overflows on conversion. The 1e-320 row is
    // the opposite end: below the smallest normal double, about 2.2e-308.
    QTest::newRow("1e309") << QByteArray("1e309") << 240 << true;
    QTest::newRow("0,3") << QByteArray("0,3") << 240 << true;
    QTest::newRow("ten thousand digits") << QByteArray(10000, '7') << 240 << true;
    QTest::newRow("nan") << QByteArray("nan") << 240 << true;
    QTest::newRow("-5") << QByteArray("-5") << 240 << true;
    QTest::newRow("1e-320") << QByteArray("1e-320") << 240 << true;
    QTest::newRow("1.5") << QByteArray("1.5") << 240 << true;
    QTest::newRow("0.3.1") << QByteArray("0.3.1") << 240 << true;
}

void TestStylePlugin::brightnessSetting()
{
    QFETCH(QByteArray, setting);
    QFETCH(int, background);
    QFETCH(bool, warned);
    qputenv(BrightnessVariable, setting);
    Warnings.clear();
    // Installed before the application and the style are created, so that a warning from either
    // step is caught.
    PreviousHandler = qInstallMessageHandler(collectWarnings);
    QColor window;
    {
        ProgramApplication application(programArguments());
        std::unique_ptr<QStyle> style(QStyleFactory::create(QLatin1String(StyleKey)));
        QVERIFY(style);
        // Read straight from the style, without setting it or showing a widget. The style stays
        // owned here and goes before the application does.
        window = style->standardPalette().color(QPalette::Window);
    }
    qInstallMessageHandler(PreviousHandler);
    QCOMPARE(window, QColor(background, background, background));
    const QStringList told = Warnings.filter(QLatin1String(BrightnessVariable));
    // Exactly one warning, so a plugin that repeated itself would fail as surely as a silent one.
    QCOMPARE(told.size(), warned ? 1 : 0);
    if (warned)
        QVERIFY2(told.first().contains("light, medium-light, medium-dark, dark"),
            qPrintable(told.first()));
}

void TestStylePlugin::noWidgetApplication_data()
{
    QTest::addColumn<bool>("beforeApplication");
    QTest::newRow("asked in the application") << false;
    QTest::newRow("asked before the application") << true;
}

// A program whose application has no widgets gets no look and is told why.
void TestStylePlugin::noWidgetApplication()
{
    QFETCH(bool, beforeApplication);
    Warnings.clear();
    PreviousHandler = qInstallMessageHandler(collectWarnings);
    {
        // Declared before the application, so a style obtained early would outlive it. That row
        // does not check the pointer; what it checks is the single warning counted below.
        std::unique_ptr<QStyle> early;
        if (beforeApplication)
            early.reset(QStyleFactory::create(QLatin1String(StyleKey)));
        int argc = 1;
        // A writable array, because QCoreApplication takes char ** and a string literal is const.
        char name[] = "tst_styleplugin";
        char *argv[] = {name, nullptr};
        QCoreApplication application(argc, argv);
        if (!beforeApplication)
            QVERIFY(!QStyleFactory::create(QLatin1String(StyleKey)));
    }
    qInstallMessageHandler(PreviousHandler);
    QCOMPARE(Warnings.filter(QLatin1String("no QApplication")).size(), 1);
    QVERIFY(!QFile::exists(QLatin1String(BundledIcon)));
}

void TestStylePlugin::chosenByTheProgram_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QByteArray>("override");
    // An empty override leaves QT_STYLE_OVERRIDE unset, so here the argument alone selects the
    // style. The next row's capital letter checks that the key is matched without regard to case.
    QTest::newRow("-style spectrum") << QStringList {"-style", "spectrum"} << QByteArray();
    QTest::newRow("-style=Spectrum") << QStringList {"-style=Spectrum"} << QByteArray();
    QTest::newRow("QT_STYLE_OVERRIDE") << QStringList() << QByteArray("spectrum");
}

void TestStylePlugin::chosenByTheProgram()
{
    QFETCH(QStringList, arguments);
    QFETCH(QByteArray, override);
    if (!override.isEmpty())
        qputenv("QT_STYLE_OVERRIDE", override);
    // Both variables are set before the application is built, as Qt picks the style during
    // start-up.
    qputenv(BrightnessVariable, "dark");
    ProgramApplication application(programArguments(arguments));
    QVERIFY(QStyleFactory::keys().contains(QLatin1String(StyleKey), Qt::CaseInsensitive));
    QVERIFY(QApplication::style()->inherits("QSpectrumStyle"));
    // The style's palette (which windows get when polished) is the dark scheme's.
    QCOMPARE(QApplication::style()->standardPalette().color(QPalette::Window), QColor(50, 50, 50));
    // A program that asks again gets a style of its own, not the one it already owns.
    std::unique_ptr<QStyle> second(QStyleFactory::create(QLatin1String(StyleKey)));
    QVERIFY(second);
    QVERIFY(second.get() != QApplication::style());
}

void TestStylePlugin::qtStylesExample_data()
{
    QTest::addColumn<QByteArray>("setting");
    QTest::addColumn<int>("background");
    QTest::addColumn<int>("inputBase");
    QTest::newRow("light") << QByteArray("light") << 240 << 255;
    QTest::newRow("dark") << QByteArray("dark") << 50 << 38;
}

// Qt's own widget gallery, a program that knows nothing of the library, under -style spectrum.
void TestStylePlugin::qtStylesExample()
{
    QFETCH(QByteArray, setting);
    QFETCH(int, background);
    QFETCH(int, inputBase);
    const QString example = QString::fromLocal8Bit(qgetenv("ZOVEK_QT_STYLES_EXAMPLE"));
    if (example.isEmpty())
        QSKIP("Qt's styles example is not installed (Debian package qtbase5-examples)");

    // A fresh folder, removed with this object, so the picture found later can only come from this
    // run.
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    const QString shot = folder.filePath(QStringLiteral("styles.png"));
    QProcess program;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QLatin1String(BrightnessVariable), QString::fromLatin1(setting));
    environment.insert(QLatin1String(ScreenshotVariable), shot);
    // Lets the example run on a machine with no display.
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    const QString sanitizerRuntime = QString::fromLocal8Bit(qgetenv("ZOVEK_SANITIZER_RUNTIME"));
    if (!sanitizerRuntime.isEmpty()) {
        environment.insert(QStringLiteral("LD_PRELOAD"), sanitizerRuntime);
        // The example's own allocations at exit are not the plugin's; the plugin's leaks are
        // checked in this process.
        environment.insert(QStringLiteral("ASAN_OPTIONS"), QStringLiteral("detect_leaks=0"));
    }
    program.setProcessEnvironment(environment);
    program.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    program.start(example, {QStringLiteral("-style"), QLatin1String(StyleKey)});
    // Nothing here closes the example, so it must end by itself within 60 seconds; a failure to
    // start also ends the test here.
    QVERIFY(program.waitForFinished(60000));
    QCOMPARE(program.exitStatus(), QProcess::NormalExit);
    QCOMPARE(program.exitCode(), 0);

    // Null if the example wrote no picture or one that cannot be read.
    const QImage image(shot);
    QVERIFY(!image.isNull());
    // The host's panel background fills the window and its input fields have the scheme's base;
    // neither grey is one of Fusion's, the example's own style or the platform default.
    const int area = image.width() * image.height();
    QCOMPARE(QColor(image.pixel(2, 2)), QColor(background, background, background));
    // Shares of the area rather than exact counts, since the layout depends on fonts. For an image
    // of 600 by 400, 240000 pixels, the background must cover more than 80000 and the input base
    // more than 4800.
    QVERIFY2(pixelsOfColor(image, qRgb(background, background, background)) > area / 3,
        "the scheme's background does not fill the window");
    QVERIFY2(pixelsOfColor(image, qRgb(inputBase, inputBase, inputBase)) > area / 50,
        "no input field shows the scheme's base colour");
}

// The variant of the main macro that creates no application, leaving the tests free to build and
// destroy their own.
QTEST_APPLESS_MAIN(TestStylePlugin)
#include "tst_styleplugin.moc"
