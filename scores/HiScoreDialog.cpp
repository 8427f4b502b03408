/*
 * Lays out a window for entering a name and a quote, and routes its buttons and keys to a few
 * small handlers. The constructor creates the controls as children of the dialog, so Qt deletes
 * them with it. Key presses that reach the dialog go through HandleRecordDialogKey first, which
 * leads F1 to btnOKKeyDown; what it declines goes to QDialog. Closing leaves the typed text in the
 * two line edits, where it can be read as long as the dialog object exists.
 */
#include "HiScoreDialog.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QKeyEvent>

#include "Bitmap4.h"
#include "DialogParts.h"
#include "Hints.h"
#include "KeyCodes.h"
#include "MessageBoxes.h"
#include "ScoreEntry.h"
#include "ShellOpen.h"
#include "StorableTextValidator.h"

namespace zelvik {

namespace {

const QColor Maroon(128, 0, 0);
const QColor Green(0, 128, 0);
const QColor Red(255, 0, 0);
const QColor Navy(0, 0, 128);

}  // namespace

// art is read only during construction: the controls take their own copies of the pixmaps, so the
// struct need not outlive this call.
TfrmHiScore::TfrmHiScore(QWidget* owner, const HiScoreArt& art, const QString& screenshotPath)
    : QDialog(owner), screenshotPath_(screenshotPath)
{
    SetUpGameDialog(this, QStringLiteral("We proudly present..."), QSize(326, 421));

    Bevel1 = new Bevel(this, Bevel::Shape::SunkenFrame, QRect(5, 4, 316, 381));
    Label1 = MakeLabel(this, QStringLiteral("Congratulations !"), QRect(8, 9, 310, 19), ArialFont(16, true), Maroon);
    Label2 = MakeLabel(this, QStringLiteral("You have made the"), QRect(8, 33, 310, 13));
    Label5 = MakeLabel(this, QStringLiteral("Zelvik '2000 Hall Of Fame !"), QRect(8, 49, 310, 23),
                       ArialFont(19, true, true, true), Green);
    Bevel2 = new Bevel(this, Bevel::Shape::EtchedTopLine, QRect(8, 76, 310, 3));
    // The ### stays until lblScore is given its real text; no method of this class does that.
    lblScore = MakeLabel(this, QStringLiteral("Your Score:  ### Points"), QRect(8, 89, 310, 17), ArialFont(15, true),
                         Red);
    Bevel3 = new Bevel(this, Bevel::Shape::RaisedFrame, QRect(104, 112, 113, 165));
    Image1 = new QLabel(this);
    Image1->setGeometry(111, 117, 100, 155);
    Image1->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    Image1->setPixmap(art.Picture);
    Label3 = MakeLabel(this, QStringLiteral("Please enter your cool name:"), QRect(8, 285, 310, 13),
                       ArialFont(11, true), Navy);
    edName = new QLineEdit(this);
    edName->setGeometry(104, 301, 113, 22);
    // Ten characters at one byte each fit easily into the 24-byte name field of a ScoreEntry.
    edName->setMaxLength(10);
    // The line edit is the validator's parent and deletes it.
    edName->setValidator(new StorableTextValidator(edName));
    edName->setToolTip(HintToToolTip(QStringLiteral("the world should know your name,\nso enter it... ;-)|")));
    Label4 = MakeLabel(this, QStringLiteral("Enter your cool quote:"), QRect(8, 333, 310, 13), ArialFont(11, true),
                       Navy);
    edQuote = new QLineEdit(this);
    edQuote->setGeometry(64, 350, 193, 22);
    // What the hall-of-fame file keeps of a quote: typing stops there rather
    // than losing the end of it unseen.
    edQuote->setMaxLength(static_cast<int>(ScoreEntry::QuoteWidth));
    edQuote->setValidator(new StorableTextValidator(edQuote));
    edQuote->setToolTip(HintToToolTip(QStringLiteral(
        "enter a cool quote of your choice here\n(for example: \"I'm the king of the world..!!\") .. ;-)|")));

    sbtWorld = MakeGlyphButton(this, QStringLiteral("&Worldwide Champions"), art.WorldGlyph, QRect(5, 393, 135, 24));
    sbtWorld->setToolTip(HintToToolTip(WorldwideChampionsHint));
    // An explicit hide outlasts the showing of the dialog, which reveals only children that were
    // not hidden this way.
    sbtWorld->hide();
    sbtSave = MakeGlyphButton(this, QStringLiteral("&Save Screenshot"), art.SaveGlyph, QRect(72, 393, 115, 24));
    sbtSave->setToolTip(
        HintToToolTip(QStringLiteral("Click to save this window image to HighScore.Bmp.\n"
                                     "You may send this file to me if your Highscore is better\n"
                                     "than the ones displayed on the Hall Of Fame on the\n"
                                     "Zelvik '2000 Internet page (see the helpfile for more information) !|")));
    btnOK = MakeGlyphButton(this, QStringLiteral("&close"), art.CloseGlyph, QRect(195, 393, 54, 24));
    btnOK->setToolTip(HintToToolTip(QStringLiteral("close this rarely displayed window..|")));
    // While a line edit has the focus, Enter passes through keyPressEvent to QDialog, which clicks
    // this button and so accepts the dialog.
    btnOK->setDefault(true);

    connect(btnOK, &QPushButton::clicked, this, &QDialog::accept);
    connect(sbtSave, &QPushButton::clicked, this, [this] { sbtSaveClick(); });
    connect(sbtWorld, &QPushButton::clicked, this, [this] { sbtWorldClick(); });

    // Each call puts its second widget right after its first, so the chain has to be built from
    // front to back. Tab skips the hidden sbtWorld at its end.
    setTabOrder(edName, edQuote);
    setTabOrder(edQuote, btnOK);
    setTabOrder(btnOK, sbtSave);
    setTabOrder(sbtSave, sbtWorld);
    edName->setFocus();
}

// The key filter calls this with VkF1 only; the test matters for a direct call with another code.
void TfrmHiScore::btnOKKeyDown(int key)
{
    if (key == VkF1) {
        OpenHelpFile();
    }
}

void TfrmHiScore::sbtSaveClick()
{
    // The image starts uninitialised. render paints the window background before the children,
    // which gives the pixels their values.
    QImage shot(size(), QImage::Format_RGB32);
    render(&shot);
    // Has to come before the beep and the message, as an exception from here must skip both.
    SaveBitmap4(shot, screenshotPath_);
    QApplication::beep();
    // screenshotPath_ may be relative, so the message shows the absolute path, with the platform's
    // own separators.
    const QString shown = QDir::toNativeSeparators(QFileInfo(screenshotPath_).absoluteFilePath());
    ShowMessageBox(this, MessageBoxKind::Plain,
                   QStringLiteral("Screenshot successfully saved to ") + shown + QStringLiteral(" !"));
}

void TfrmHiScore::sbtWorldClick() {}

void TfrmHiScore::keyPressEvent(QKeyEvent* event)
{
    // F1 opens the help from the two line edits and the close button; with the focus on sbtSave it
    // is swallowed without effect.
    if (!HandleRecordDialogKey(this, event, {edName, edQuote, btnOK}, [this](int key) { btnOKKeyDown(key); })) {
        QDialog::keyPressEvent(event);
    }
}

}  // namespace zelvik
