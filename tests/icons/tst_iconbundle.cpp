// The icon table and the bundle of its images: every entry in four variants, at its size.
#include "resources/builtinicontable.h"
#include "resources/resourcebundles.h"

#include <QtCore/QDir>
#include <QtCore/QResource>
#include <QtCore/QSet>
#include <QtGui/QImage>
#include <QtTest/QtTest>

using namespace ZOVEKQtManager;

namespace {

// One row of a list kept apart from the library's own table. Rows are matched to that table by
// position, so an icon added there needs its row at the same index here.
struct ExpectedSize
{
    const char *name;
    int width;
    int height;
};

// The single-resolution size of every icon, in table order.
constexpr ExpectedSize ExpectedSizes[] = {
    {"SP_Info_Sm_N", 16, 16},
    {"SP_Info_Xs_N", 13, 13},
    {"SP_Info_Xl_N", 32, 32},
    {"SP_Alert_Sm_N", 16, 16},
    {"SP_Alert_Xs_N", 13, 13},
    {"SP_Alert_Xl_N", 32, 32},
    {"SP_Error_Sm_N", 16, 16},
    {"SP_Error_Xs_N", 13, 13},
    {"SP_Error_Xl_N", 32, 32},
    {"SP_Commit_Sm_N", 16, 16},
    {"SP_PL_Info_N", 23, 23},
    {"SP_WarningGrayscale_Sm_N", 16, 16},
    {"SP_Folder_Sm_N", 16, 16},
    {"SP_WidthHeight_Sm_N", 16, 16},
    {"SP_Cancel_Sm_N", 16, 16},
    {"SP_New_Wi_N", 20, 13},
    {"SP_NewSubItem_Wi_N", 20, 13},
    {"SP_Delete_Wi_N", 20, 13},
    {"SP_Place_Wi_N", 20, 13},
    {"SP_Update_Wi_N", 20, 13},
    {"SP_Reset_Wi_N", 20, 13},
    {"SP_SearchMagnify_Wi_N", 20, 13},
    {"SP_SearchMagnifyDropDown_Wi_N", 20, 13},
    {"SP_ZoomIn_Wi_N", 20, 13},
    {"SP_ZoomOut_Wi_N", 20, 13},
    {"SP_NewItem_Sm_N", 16, 16},
    {"SP_Add_Sm_N", 16, 16},
    {"SP_Delete_Sm_N", 16, 16},
    {"SP_Up_Sm_N", 16, 16},
    {"SP_Down_Sm_N", 16, 16},
    {"SP_Update_Sm_N", 16, 16},
    {"SP_Search_Sm_N", 16, 16},
    {"SP_FirstPage_Sm_N", 16, 16},
    {"SP_PreviousPage_Sm_N", 16, 16},
    {"SP_NextPage_Sm_N", 16, 16},
    {"SP_LastPage_Sm_N", 16, 16},
    {"SP_LinkHori_Md_N", 18, 18},
    {"SP_UnlinkHor_Md_N", 18, 18},
    {"SP_Link_Md_N", 18, 18},
    {"SP_Unlink_Md_N", 18, 18},
    {"SP_Remove_Sm_N", 16, 16},
    {"SP_LockAll_Xs_N", 13, 13},
    {"SP_UnlockAll_Xs_N", 13, 13},
    {"SP_Visibility_Xs_N", 13, 13},
    {"SP_VisibilityOutline_Xs_N", 13, 13},
    {"SP_Print_Xs_N", 13, 13},
    {"SP_Magnification_Lg_N", 22, 18},
    {"SP_Measure_Lg_N", 22, 18},
    {"SP_Sampler_Lg_N", 22, 18},
    {"SP_ArrowHeadRight_Xs_N", 13, 13},
    {"SP_ArrowHeadDown_Xs_N", 13, 13},
    {"SP_SelectedToolFlyout_Xs_N", 13, 13},
    {"SP_SortArrow_14x8_N", 14, 8},
    {"SP_SortArrowUp_14x8_N", 14, 8},
    {"UI_HorizGripper_19x5_N", 19, 5},
    {"UI_VertGripper_4x20_N", 4, 20},
    {"UI_ResizeGripper_10x10_N", 10, 10},
    {"SP_SearchStop_14x14_N", 14, 14},
    {"SP_Slider_N", 11, 9},
    {"SP_TextSize_Md_N", 18, 18},
    {"SP_TextLeading_Md_N", 18, 18},
    {"SP_TextTracking_Md_N", 18, 18},
    {"SP_TextKerning_Md_N", 18, 18},
    {"SP_TextHorizScale_Md_N", 18, 18},
    {"SP_TextVertScale_Md_N", 18, 18},
    {"SP_CharacterRotation_Md_N", 18, 18},
    {"SP_TextBaselineShift_Md_N", 18, 18},
    {"SP_TextSubscript_Sm_N", 16, 16},
    {"SP_TextSuperscript_Sm_N", 16, 16},
    {"SP_TextUnderline_Sm_N", 16, 16},
    {"SP_TextStrikeThrough_Sm_N", 16, 16},
    {"SP_TextAllCaps_18x16_N", 18, 16},
    {"SP_TextSmallCaps_Sm_N", 16, 16},
    {"SP_TextAlignLeft_Md_N", 18, 18},
    {"SP_TextAlignCenter_Md_N", 18, 18},
    {"SP_TextAlignRight_Md_N", 18, 18},
    {"SP_TextJustifyLastLeft_Md_N", 18, 18},
    {"SP_TextJustifyLastCenter_Md_N", 18, 18},
    {"SP_TextJustifyLastRight_Md_N", 18, 18},
    {"SP_TextJustifyAll_Md_N", 18, 18},
    {"SP_TextLeftIndent_Md_N", 18, 18},
    {"SP_TextRightIndent_Md_N", 18, 18},
    {"SP_TextFirstLineIndent_Md_N", 18, 18},
    {"SP_SpaceBefore_Md_N", 18, 18},
    {"SP_SpaceAfter_Md_N", 18, 18},
    {"SP_TrueType_Sm_N", 16, 16},
    {"SP_OpenType_Sm_N", 16, 16},
    {"SP_Type1_Sm_N", 16, 16},
};

QString bundleFile(const char *name, const char *suffix)
{
    return QString::fromLatin1(IconBundleFolder) + QLatin1String(name) + QLatin1String(suffix)
        + QLatin1String(".png");
}

QImage bundleImage(const char *name, const char *suffix)
{
    // An image that cannot be loaded is returned null and later fails the size check with 0 by 0.
    // The others are brought to one pixel format, because QImage's comparison also takes the
    // format into account.
    QImage image(bundleFile(name, suffix));
    return image.isNull() ? image : image.convertToFormat(QImage::Format_ARGB32);
}

} // namespace

class TestIconBundle : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // The images can be reached as Qt resources only while the bundle is registered, so this has
    // to come before the first test that opens a file.
    void initTestCase() { RegisterIconBundle(); }
    void cleanupTestCase() { UnregisterIconBundle(); }

    void tableIsSortedWithUniqueNames()
    {
        // Checked at compile time, since the loops here use one index for both tables and would
        // otherwise run past the shorter one.
        static_assert(sizeof ExpectedSizes / sizeof ExpectedSizes[0] == BuiltinIconCount, "");
        QSet<QString> names;
        for (std::size_t i = 0; i < BuiltinIconCount; ++i) {
            const BuiltinIconEntry &entry = BuiltinIconTable[i];
            // Strictly smaller, so a repeated id fails as well as one out of order. The first
            // entry has no predecessor to compare with.
            if (i > 0)
                QVERIFY2(BuiltinIconTable[i - 1].id < entry.id, entry.name);
            QCOMPARE(entry.name, ExpectedSizes[i].name);
            names.insert(QLatin1String(entry.name));
            // Compares addresses: the lookup has to return the entry in the table itself, not just
            // one with equal contents.
            QCOMPARE(FindBuiltinIcon(entry.id), &entry);
            // Host modules are named for every source but the bundle itself.
            QCOMPARE(
                entry.module != nullptr, entry.source == HostLibrary || entry.source == HostPlugin);
        }
        // A set drops duplicates, so a repeated name would leave fewer names than entries.
        QCOMPARE(std::size_t(names.size()), BuiltinIconCount);
    }

    void idsOutsideTheTable_data()
    {
        QTest::addColumn<int>("id");
        // 15999 lies directly below 16000, an id that exists, and -16000 is its negative. Together
        // with zero and the higher numbers they must find nothing, rather than a neighbouring
        // entry.
        for (int id : {16015, 16090, 16799, 15999, 16829, 0, -16000})
            QTest::addRow("%d", id) << id;
    }

    void idsOutsideTheTable()
    {
        QFETCH(int, id);
        QCOMPARE(FindBuiltinIcon(id), nullptr);
    }

    void bundleHoldsTheTableAndNothingElse()
    {
        QSet<QString> expected;
        for (const BuiltinIconEntry &entry : BuiltinIconTable) {
            for (const char *suffix : {"", "_D", "@2x", "_D@2x"})
                expected.insert(QLatin1String(entry.name) + QLatin1String(suffix) + ".png");
        }
        const QStringList files
            = QDir(QString::fromLatin1(IconBundleFolder)).entryList(QDir::Files);
        // Comparing sets catches both directions, an image that is absent and a file that no table
        // entry accounts for. The order of the directory listing does not matter.
        QCOMPARE(QSet<QString>(files.begin(), files.end()), expected);
        // 88 icons in four variants each give 352 files. The fixed number also notices when table
        // and bundle change together.
        QCOMPARE(files.size(), 352);
    }

    void variants_data()
    {
        QTest::addColumn<int>("index");
        for (std::size_t i = 0; i < BuiltinIconCount; ++i)
            QTest::newRow(ExpectedSizes[i].name) << int(i);
    }

    void variants()
    {
        QFETCH(int, index);
        const ExpectedSize &expected = ExpectedSizes[index];
        // The @2x variants have to be exactly twice this in both directions: for SP_New_Wi_N, 20
        // by 13 becomes 40 by 26.
        const QSize single(expected.width, expected.height);

        const QImage light = bundleImage(expected.name, "");
        const QImage dark = bundleImage(expected.name, "_D");
        const QImage lightDouble = bundleImage(expected.name, "@2x");
        const QImage darkDouble = bundleImage(expected.name, "_D@2x");
        QCOMPARE(light.size(), single);
        QCOMPARE(dark.size(), single);
        QCOMPARE(lightDouble.size(), single * 2);
        QCOMPARE(darkDouble.size(), single * 2);

        // Compares pixels, so a dark variant that is merely a copy of the light one fails.
        QVERIFY(light != dark);
        QVERIFY(lightDouble != darkDouble);
        // Drawn, not blank.
        QImage blank(single, QImage::Format_ARGB32);
        // A QImage created from a size has uninitialised pixels, so it must be filled before it
        // can stand for an empty picture.
        blank.fill(Qt::transparent);
        QVERIFY(light != blank);

        for (const char *suffix : {"", "_D", "@2x", "_D@2x"}) {
            const QResource resource(bundleFile(expected.name, suffix));
            QVERIFY(resource.isValid());
            // Stored uncompressed, the resource's data is the PNG file itself and can be used
            // without unpacking.
            QCOMPARE(resource.compressionAlgorithm(), QResource::NoCompression);
        }
    }
};

// QImage and QResource work without an application object, so none is created.
QTEST_APPLESS_MAIN(TestIconBundle)
#include "tst_iconbundle.moc"
