/*
 * Drives the record-entry dialog as a player would and checks what comes out: field text, dialog
 * result, help requests, message boxes and the saved picture. Each test builds its own dialog on a
 * picture path inside the fixture's temporary folder, and the base fixture's hooks gather opened
 * files and messages in Opened and Messages for the test to read. The typing cases go one step
 * further and send the field text through a real score file and back. Small helpers read the
 * picture's header bytes and search its pixels.
 */
#include "HiScoreDialog.h"

#include <QApplication>
#include <QColor>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QKeyEvent>
#include <QTest>
#include <cstdint>
#include <ostream>
#include <string>

#include "Bitmap4.h"
#include "DialogFixture.h"
#include "ScoresFixture.h"

namespace zelvik::test {
namespace {

// Folds from the highest byte down, so the byte at the given offset ends up lowest: 46 01 00 00
// (hex) gives 0x146 = 326. All four bytes must exist, since QByteArray::at does not allow an index
// past the end.
std::uint32_t Le32(const QByteArray& bytes, int at)
{
    std::uint32_t value = 0;
    for (int i = 3; i >= 0; --i) {
        // The cast comes before the OR because char may be signed: a byte of 0x80 or more would
        // widen with its sign and set every higher bit.
        value = (value << 8) | static_cast<std::uint8_t>(bytes.at(at + i));
    }
    return value;
}

std::uint16_t Le16(const QByteArray& bytes, int at)
{
    return static_cast<std::uint16_t>(static_cast<std::uint8_t>(bytes.at(at)) |
                                      (static_cast<std::uint8_t>(bytes.at(at + 1)) << 8));
}

// A file that cannot be opened reads as empty, so callers check the size before they look at
// offsets.
QByteArray ReadFile(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// QRect's right and bottom are the last column and row inside it, hence the <= in both loops.
// rgb() leaves transparency out of the comparison.
bool HasPixel(const QImage& image, const QRect& area, QColor color)
{
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x) {
            if (image.pixelColor(x, y).rgb() == color.rgb()) {
                return true;
            }
        }
    }
    return false;
}

class HiScoreDialogTest : public DialogTest {
protected:
    void SetUp() override
    {
        // The base goes first: it checks the folder and installs the hooks. A fatal failure there
        // ends only the base's function, but gtest then skips the test body.
        DialogTest::SetUp();
        ShotPath = Folder.filePath(QStringLiteral("HiScore.Bmp"));
    }

    QString ShotPath;
};

TEST_F(HiScoreDialogTest, TypingStopsAtTheFieldLimits)
{
    TfrmHiScore dialog(nullptr, {}, ShotPath);
    dialog.show();
    // Fifteen letters go in and ten stay; of the 95 below, 70 stay. The keys arrive singly, so the
    // surplus is dropped at the end and what was already typed is kept.
    QTest::keyClicks(dialog.edName, QStringLiteral("ABCDEFGHIJKLMNO"));
    QTest::keyClicks(dialog.edQuote, QString(95, QLatin1Char('q')));

    EXPECT_EQ(dialog.edName->text(), QStringLiteral("ABCDEFGHIJ"));
    EXPECT_EQ(dialog.edQuote->text().size(), 70);
}

// Types text as a keyboard with those characters on its keys would.
void TypeText(QWidget* field, const QString& text)
{
    // Goes by UTF-16 units, so the emoji arrives as two events with half a surrogate pair each,
    // and the field has to refuse both halves. The key code says nothing; the character travels in
    // the event's text.
    for (const QChar ch : text) {
        QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(ch));
        QApplication::sendEvent(field, &press);
        QKeyEvent release(QEvent::KeyRelease, Qt::Key_unknown, Qt::NoModifier, QString(ch));
        QApplication::sendEvent(field, &release);
    }
}

struct TypingCase {
    const char* name;
    const char* typed;  // UTF-8
    const char* kept;   // what the field shows afterwards
};

// gtest finds this through the argument's namespace and prints the name where it would otherwise
// dump the struct's bytes.
void PrintTo(const TypingCase& c, std::ostream* out)
{
    *out << c.name;
}

// Adds only the parameter interface, because TestWithParam brings a Test base of its own and
// DialogTest already has one.
class HiScoreTypingTest : public HiScoreDialogTest, public ::testing::WithParamInterface<TypingCase> {};

// A character the hall-of-fame file cannot hold is refused as it is typed,
// so the entry read back from the file is what the field showed.
TEST_P(HiScoreTypingTest, FieldsTakeOnlyWhatTheFileStores)
{
    TfrmHiScore dialog(nullptr, {}, ShotPath);
    dialog.show();
    const QString typed = QString::fromUtf8(GetParam().typed);
    const QString kept = QString::fromUtf8(GetParam().kept);
    TypeText(dialog.edName, typed);
    TypeText(dialog.edQuote, typed);
    EXPECT_EQ(dialog.edName->text(), kept);
    EXPECT_EQ(dialog.edQuote->text(), kept);

    RecordingMessages messages;
    TScores scores(messages);
    ASSERT_TRUE(scores.Init(Folder.filePath(QStringLiteral("Zelvik.dat")).toStdString(), 10));
    // 9000 beats the 8000 that leads a fresh file, so the new entry is read back at index 1 below.
    scores.AddEntry(dialog.edName->text().toStdString(), dialog.edQuote->text().toStdString(), 9000, 5);
    std::string name, quote;
    std::int32_t score = 0;
    std::uint8_t level = 0;
    scores.ReadEntry(1, name, quote, score, level);
    EXPECT_EQ(QString::fromStdString(name), dialog.edName->text());
    EXPECT_EQ(QString::fromStdString(quote), dialog.edQuote->text());
}

// A refusal drops one character and not the rest: in LetterOfAnotherCodePageRefused the first
// letter goes while the euro sign stays. The Cyrillic literal is split before B because a hex
// escape swallows every hex digit that follows, and B is one.
INSTANTIATE_TEST_SUITE_P(
    Texts, HiScoreTypingTest,
    ::testing::Values(TypingCase{"PlainLetters", "Ann", "Ann"},
                      TypingCase{"AccentedLetters", "Zo\xC3\xAB", "Zo\xC3\xAB"},
                      TypingCase{"EuroSignKept", "5\xE2\x82\xAC", "5\xE2\x82\xAC"},
                      TypingCase{"CurlyQuotesKept", "\xE2\x80\x9CYo\xE2\x80\x9D", "\xE2\x80\x9CYo\xE2\x80\x9D"},
                      TypingCase{"LetterOfAnotherCodePageRefused", "\xC5\x81ukasz\xE2\x82\xAC", "ukasz\xE2\x82\xAC"},
                      TypingCase{"CyrillicRefused",
                                 "A\xD0\x96"
                                 "B",
                                 "AB"},
                      TypingCase{"EmojiRefused", "Hi\xF0\x9F\x98\x80!", "Hi!"},
                      TypingCase{"ReplacementCharacterRefused", "x\xEF\xBF\xBDy", "xy"}),
    [](const auto& info) { return std::string(info.param.name); });

// insert() hands over the whole text at once, and one bad character refuses all of it: the second
// case leaves an empty field, where typing the same letters keeps "ukasz".
TEST_F(HiScoreDialogTest, PastedTextWithACharacterTheFileLacksIsRefused)
{
    TfrmHiScore dialog(nullptr, {}, ShotPath);
    dialog.show();
    struct Case {
        const char* Pasted;
        const char* Kept;
    };
    const Case cases[] = {
        {"Zo\xC3\xAB \xE2\x82\xAC", "Zo\xC3\xAB \xE2\x82\xAC"},
        {"\xC5\x81ukasz", ""},
        {"tab\there", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Pasted);
        // Without this a refused paste would leave the text of the case before, not an empty
        // field.
        dialog.edQuote->clear();
        dialog.edQuote->insert(QString::fromUtf8(c.Pasted));
        EXPECT_EQ(dialog.edQuote->text(), QString::fromUtf8(c.Kept));
    }
}

TEST_F(HiScoreDialogTest, EnterInEitherFieldClosesAtOnce)
{
    struct Case {
        bool InQuote;
        Qt::Key Key;
        Qt::KeyboardModifiers Modifiers;
    };
    const Case cases[] = {
        {false, Qt::Key_Return, Qt::NoModifier},
        {false, Qt::Key_Enter, Qt::KeypadModifier},
        {true, Qt::Key_Return, Qt::NoModifier},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "quote field: " << c.InQuote << ", key " << c.Key);
        // A new dialog for each case, as the key closes the one before.
        TfrmHiScore dialog(nullptr, {}, ShotPath);
        dialog.show();
        QTest::keyClicks(dialog.edName, QStringLiteral("Ann"));
        QLineEdit* field = c.InQuote ? dialog.edQuote : dialog.edName;
        QTest::keyClick(field, c.Key, c.Modifiers);

        EXPECT_FALSE(dialog.isVisible());
        EXPECT_EQ(dialog.result(), QDialog::Accepted);
        EXPECT_EQ(dialog.edName->text(), QStringLiteral("Ann"));
        // An empty quote does not hold the dialog open, and Enter in the name field closes it
        // without a stop at the quote.
        EXPECT_TRUE(dialog.edQuote->text().isEmpty());
    }
}

TEST_F(HiScoreDialogTest, EscapeDoesNotClose)
{
    TfrmHiScore dialog(nullptr, {}, ShotPath);
    dialog.show();
    // QDialog closes on Escape by default, and a key that a child does not take goes up to its
    // parent, so the children are tried as well as the dialog. The casts give the list a single
    // element type.
    for (QWidget* target : {static_cast<QWidget*>(&dialog), static_cast<QWidget*>(dialog.edName),
                            static_cast<QWidget*>(dialog.edQuote), static_cast<QWidget*>(dialog.btnOK)}) {
        target->setFocus();
        QTest::keyClick(target, Qt::Key_Escape);
        EXPECT_TRUE(dialog.isVisible()) << target->metaObject()->className();
    }
}

TEST_F(HiScoreDialogTest, OpensOnTheNameWithTheWorldButtonHidden)
{
    TfrmHiScore dialog(nullptr, {}, ShotPath);
    dialog.show();
    EXPECT_EQ(dialog.focusWidget(), dialog.edName);
    EXPECT_FALSE(dialog.sbtWorld->isVisible());

    // click() does not need a visible button, so this reaches whatever the hidden button is
    // connected to; it must neither close the dialog nor show or open anything.
    dialog.sbtWorld->click();
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_TRUE(Messages.empty());
    EXPECT_TRUE(Opened.empty());
}

TEST_F(HiScoreDialogTest, TabGoesThroughTheFieldsThenTheButtons)
{
    TfrmHiScore dialog(nullptr, {}, ShotPath);
    dialog.show();
    // The hidden world button is skipped on the way back to the name.
    const QWidget* expected[] = {dialog.edQuote, dialog.btnOK, dialog.sbtSave, dialog.edName};
    for (const QWidget* next : expected) {
        // Each press goes to the widget the last one reached, so the four steps make a full round
        // from the name back to it.
        QTest::keyClick(dialog.focusWidget(), Qt::Key_Tab);
        EXPECT_EQ(dialog.focusWidget(), next);
    }
}

TEST_F(HiScoreDialogTest, ScreenshotIsAFourBitBitmapOfTheDialog)
{
    TfrmHiScore dialog(nullptr, {}, ShotPath);
    dialog.show();
    dialog.sbtSaveClick();

    const QByteArray bytes = ReadFile(ShotPath);
    // 54 bytes are the 14-byte file header and the 40-byte info header. The test must stop here if
    // they are missing, as the reads below go up to offset 33.
    ASSERT_GE(bytes.size(), 54);
    EXPECT_EQ(bytes.left(2), QByteArray("BM"));
    EXPECT_EQ(Le32(bytes, 18), 326u);  // width
    EXPECT_EQ(Le32(bytes, 22), 421u);  // height, positive: bottom-up rows
    EXPECT_EQ(Le16(bytes, 28), 4u);    // bits per pixel
    EXPECT_EQ(Le32(bytes, 30), 0u);    // uncompressed

    // The maroon title sits at the top, where the dialog shows it.
    const QImage image(ShotPath);
    ASSERT_EQ(image.size(), QSize(326, 421));
    EXPECT_TRUE(HasPixel(image, QRect(8, 9, 310, 19), QColor(128, 0, 0)));
    // Rows 285 to 420 are the bottom of the picture (285 + 136 = 421). Maroon there would mean the
    // rows were stored upside down.
    EXPECT_FALSE(HasPixel(image, QRect(8, 285, 310, 136), QColor(128, 0, 0)));

    ASSERT_EQ(Messages.size(), 1u);
    EXPECT_EQ(Messages[0].Kind, MessageBoxKind::Plain);
    EXPECT_EQ(Messages[0].Text, QStringLiteral("Screenshot successfully saved to ") +
                                    QDir::toNativeSeparators(ShotPath) + QStringLiteral(" !"));
    EXPECT_TRUE(dialog.isVisible());
}

TEST_F(HiScoreDialogTest, SecondScreenshotReplacesTheFirst)
{
    TfrmHiScore dialog(nullptr, {}, ShotPath);
    dialog.show();
    dialog.sbtSaveClick();
    const QByteArray first = ReadFile(ShotPath);
    QTest::keyClicks(dialog.edName, QStringLiteral("WWWWWWWWWW"));
    dialog.sbtSaveClick();
    const QByteArray second = ReadFile(ShotPath);

    // QDir sorts by name, so the order is fixed. The help file comes from the base fixture; a
    // temporary file left by either save would show up here.
    EXPECT_EQ(QDir(Folder.path()).entryList(QDir::Files),
              QStringList({QStringLiteral("HiScore.Bmp"), QStringLiteral("Zelvik.hlp")}));
    // Uncompressed pictures of equal size and depth take equally many bytes, whatever they show.
    EXPECT_EQ(second.size(), first.size());
    EXPECT_NE(second, first);  // the typed name shows in the second picture
    EXPECT_EQ(Messages.size(), 2u);
}

TEST_F(HiScoreDialogTest, FailedScreenshotThrowsAndSaysNothing)
{
    const QString unwritable = Folder.filePath(QStringLiteral("missing/HiScore.Bmp"));
    TfrmHiScore dialog(nullptr, {}, unwritable);
    dialog.show();

    // The folder "missing" is never made, so the save cannot succeed. The slot is called directly,
    // which lets the exception reach the test without passing through Qt's event handling.
    EXPECT_THROW(dialog.sbtSaveClick(), BitmapSaveError);
    EXPECT_TRUE(Messages.empty());
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_FALSE(QFile::exists(unwritable));
}

TEST_F(HiScoreDialogTest, F1OpensTheHelpFileFromTheFormFieldsAndCloseButton)
{
    TfrmHiScore dialog(nullptr, {}, ShotPath);
    dialog.show();
    struct Case {
        QWidget* Target;
        bool OpensHelp;
    };
    const Case cases[] = {
        {&dialog, true}, {dialog.edName, true}, {dialog.edQuote, true}, {dialog.btnOK, true}, {dialog.sbtSave, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Target->metaObject()->className());
        // Cleared for each target so that the count below belongs to this key press alone.
        Opened.clear();
        c.Target->setFocus();
        QTest::keyClick(c.Target, Qt::Key_F1);
        // Has to be an ASSERT, because Opened[0] is read next. The save button is the one target
        // where F1 opens nothing.
        ASSERT_EQ(Opened.size(), c.OpensHelp ? 1u : 0u);
        if (c.OpensHelp) {
            EXPECT_EQ(Opened[0].fileName(), QStringLiteral("Zelvik.hlp"));
        }
        EXPECT_TRUE(dialog.isVisible());
    }
}

}  // namespace
}  // namespace zelvik::test
