// What the about box's labels show for their captions.
#include <QTest>

#include "dialogs/about_texts.h"
#include "test_support.h"

namespace zephlow::dialogs::testing {

// The class sits in a .cpp file, so its moc output is included at the end of the file; without it
// the Q_OBJECT class would not link.
class AboutTextTest : public QObject {
  Q_OBJECT

 private slots:
  void labelDisplayText_data() {
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("shown");
    QTest::newRow("doubled ampersand is one") << "Texas A&&M" << "Texas A&M";
    QTest::newRow("lone ampersand is the access key") << "&Done" << "Done";
    // Ampersands are taken in pairs from the left: two pairs leave two, and both are shown rather
    // than read as a new pair.
    QTest::newRow("four ampersands are two") << "a&&&&b" << "a&&b";
    QTest::newRow("trailing lone ampersand") << "a&" << "a";
    QTest::newRow("CR ends a line") << "a\rb\r" << "a\nb\n";
    QTest::newRow("CR LF ends one line") << "a\r\nb" << "a\nb";
    QTest::newRow("LF ends a line") << "a\nb" << "a\nb";
    QTest::newRow("blanks kept") << "  two  blanks " << "  two  blanks ";
  }
  void labelDisplayText() {
    QFETCH(QString, caption);
    QFETCH(QString, shown);
    QCOMPARE(QString::fromStdString(LabelDisplayText(caption.toStdString())),
             shown);
  }

  void creditsShowTwoLinesWithOneAmpersand() {
    // Takes the real caption, so a single ampersand in it would drop out and show as AM.
    QCOMPARE(
        QString::fromStdString(LabelDisplayText(CreditsCaption())),
        QStringLiteral(
            " Data: courtesy the National Weather Service and Weather "
            "Underground.\n"
            " Weather images: courtesy of Purdue University and Texas A&M "
            "Meteorology.\n"));
  }
};

// Passes on qExec's result, which is 0 when all checks passed.
int RunAboutTextTests(int argc, char** argv) {
  AboutTextTest suite;
  return QTest::qExec(&suite, argc, argv);
}

}  // namespace zephlow::dialogs::testing

#include "about_texts_test.moc"
