// The bridge's small decisions for forecast, warnings and images: which
// requests it answers, which image source stands behind each file, what
// counts as a picture, and times on a place's clock as products write them.
#include <QtTest>

#include "companion/bridge/images/image_check.h"
#include "companion/bridge/images/image_sources.h"
#include "companion/bridge/reports/iwin_request.h"
#include "companion/bridge/local_time.h"
#include "companion/bridge/reports/product_time.h"
#include "companion/bridge/text_lines.h"
#include "forecast/item_reading.h"
#include "forecast/report_texts.h"
#include "source_fixtures.h"
#include "test_suites.h"

using namespace zephlow::companion::bridge;

// Lets PictureKind be the type of a test column, which QFETCH reads back through Qt's metatype
// system. The macro has to stand outside any namespace and before the first use of the type in a
// column.
Q_DECLARE_METATYPE(zephlow::companion::bridge::PictureKind)

class BridgeRequestsTest : public QObject {
  Q_OBJECT

 private slots:
  void ReadsIwinRequests_data();
  void ReadsIwinRequests();
  void MapsImageFiles_data();
  void MapsImageFiles();
  void TellsPicturesByContent_data();
  void TellsPicturesByContent();
  void TellsWholePictures_data();
  void TellsWholePictures();
  void KeepsSourceLinesOffSegmentEnds_data();
  void KeepsSourceLinesOffSegmentEnds();
  void ShowsTimesOnPlaceClock_data();
  void ShowsTimesOnPlaceClock();
};

// The expected answer folds page, state and state name into one string, so a single comparison
// covers the three, and an empty one means the request is not answered.
void BridgeRequestsTest::ReadsIwinRequests_data() {
  QTest::addColumn<QString>("path");
  QTest::addColumn<QString>("file");
  QTest::addColumn<QString>("answer");  // "page state name", or "" for none
  QTest::newRow("zone forecast") << "/iwin/TX/"
                                 << "zone.html"
                                 << "zone TX Texas";
  QTest::newRow("warnings") << "/iwin/DC/"
                            << "allwarnings.html"
                            << "warnings DC District of Columbia";
  QTest::newRow("path without its slash") << "iwin/HI/"
                                          << "zone.html"
                                          << "zone HI Hawaii";
  // The page's heading spells the state as it is, not as the catalogue.
  QTest::newRow("the state's own name") << "/iwin/LA/"
                                        << "allwarnings.html"
                                        << "warnings LA Louisiana";
  QTest::newRow("zip location") << "/iwin/./"
                                << "zone.html"
                                << "";
  QTest::newRow("foreign region") << "/iwin/Canada (O)/"
                                  << "zone.html"
                                  << "";
  // State codes are matched with their letter case: TX is answered above, tx is not.
  QTest::newRow("lower case") << "/iwin/tx/"
                              << "zone.html"
                              << "";
  // The place of the state is there but empty, which must not be taken for a state.
  QTest::newRow("no state") << "/iwin//"
                            << "zone.html"
                            << "";
  QTest::newRow("state in a folder") << "/iwin/TX/x/"
                                     << "zone.html"
                                     << "";
  QTest::newRow("other file") << "/iwin/TX/"
                              << "index.html"
                              << "";
  QTest::newRow("other path") << "/US/TX/"
                              << "zone.html"
                              << "";
}

void BridgeRequestsTest::ReadsIwinRequests() {
  QFETCH(QString, path);
  QFETCH(QString, file);
  QFETCH(QString, answer);
  const auto request = ParseIwinRequest(path.toStdString(), file.toStdString());
  // Stays a null string when the request is refused. QString treats null and empty as equal, so it
  // matches the empty answer in the rows.
  QString got;
  if (request) {
    // Any page other than the zone forecast is shown as "warnings", so a new IwinPage value needs
    // a branch of its own here before rows can test it.
    got = QString(request->page == IwinPage::kZoneForecast ? "zone"
                                                           : "warnings") +
          " " + QString::fromStdString(request->state) + " " +
          QString::fromStdString(request->state_name);
  }
  QCOMPARE(got, answer);
}

// The radar column picks the host that is asked, because the same file name may be known on one
// host and not on the other, as the MDR.GIF rows show.
void BridgeRequestsTest::MapsImageFiles_data() {
  QTest::addColumn<bool>("radar");
  QTest::addColumn<QString>("file");
  QTest::addColumn<QString>("source");  // "key path", or "" for none
  QTest::newRow("infrared") << false << "sat_ir_us.gif"
                            << "GoesImages /GOES19/ABI/CONUS/13/1250x750.jpg";
  QTest::newRow("radar") << true << "MDR.GIF"
                         << "RadarImages /ridge/standard/CONUS_0.gif";
  QTest::newRow("radar with topography")
      << true << "MDRTOPO.GIF"
      << "RadarImages /ridge/standard/CONUS-LARGE_0.gif";
  QTest::newRow("radar file on the infrared host") << false << "MDR.GIF"
                                                   << "";
  QTest::newRow("letter case counts") << true << "mdr.gif"
                                      << "";
  QTest::newRow("a cam's file") << true << "recent0.jpg"
                                << "";
}

void BridgeRequestsTest::MapsImageFiles() {
  QFETCH(bool, radar);
  QFETCH(QString, file);
  QFETCH(QString, source);
  const auto found = ImageSourceFor(
      radar ? ImageHost::kRadar : ImageHost::kInfrared, file.toStdString());
  QString got;
  // When no source is found the string stays empty, which is what the refused rows expect.
  if (found) {
    got = QString(found->service == ImageService::kGoes ? "GoesImages"
                                                        : "RadarImages") +
          " " + found->path;
  }
  QCOMPARE(got, source);
}

// Looks at the leading bytes alone. Short beginnings of a GIF and a PNG are accepted here, while
// TellsWholePictures asks whether the body is complete.
void BridgeRequestsTest::TellsPicturesByContent_data() {
  QTest::addColumn<QByteArray>("body");
  QTest::addColumn<PictureKind>("kind");
  // fromStdString takes the length from the string, so zero bytes inside a picture do not cut it
  // short.
  const auto file = [](const char* name) {
    return QByteArray::fromStdString(ForecastBridgeAnswer(name));
  };
  QTest::newRow("GOES JPEG")
      << file("goes/GOES19/ABI/CONUS/13/1250x750.jpg") << PictureKind::kJpeg;
  QTest::newRow("RIDGE GIF")
      << file("radar/ridge/standard/CONUS_0.gif") << PictureKind::kGif;
  // The length is given because the literal ends in a zero byte, at which a plain C string would
  // stop: six signature bytes and two more make 8.
  QTest::newRow("GIF87a") << QByteArray("GIF87a\x01\x00", 8)
                          << PictureKind::kGif;
  // Sixteen bytes: the 8-byte signature, a 4-byte chunk length (the \r is 13, the size of IHDR's
  // data) and the chunk's type.
  QTest::newRow("PNG") << QByteArray("\x89PNG\r\n\x1A\n\0\0\0\rIHDR", 16)
                       << PictureKind::kPng;
  // The file's name says GIF, but the decision goes by the bytes, so the error page is no picture.
  QTest::newRow("error page under a picture's name")
      << file("broken/ridge/standard/CONUS_0.gif") << PictureKind::kNone;
  QTest::newRow("empty") << QByteArray() << PictureKind::kNone;
  // Four bytes are fewer than the six of a GIF signature, so the check must look at the length
  // before it compares.
  QTest::newRow("GIF cut short") << QByteArray("GIF8") << PictureKind::kNone;
  QTest::newRow("JPEG start only")
      << QByteArray("\xFF\xD8") << PictureKind::kNone;
  QTest::newRow("JSON") << QByteArray("{\"status\": 404}")
                        << PictureKind::kNone;
}

void BridgeRequestsTest::TellsPicturesByContent() {
  QFETCH(QByteArray, body);
  QFETCH(PictureKind, kind);
  // The view is built with an explicit length, since a picture may hold zero bytes. The cast is
  // there because QByteArray's size is signed.
  QCOMPARE(PictureKindOf(std::string_view(
               body.constData(), static_cast<std::size_t>(body.size()))),
           kind);
}

// Starts from complete pictures and cuts them at places where a look at the first bytes, or at the
// last one, would still be satisfied.
void BridgeRequestsTest::TellsWholePictures_data() {
  QTest::addColumn<QByteArray>("body");
  QTest::addColumn<bool>("whole");
  const auto file = [](const char* name) {
    return QByteArray::fromStdString(ForecastBridgeAnswer(name));
  };
  const QByteArray jpeg = file("goes/GOES19/ABI/CONUS/13/1250x750.jpg");
  const QByteArray gif = file("radar/ridge/standard/CONUS_0.gif");
  const QByteArray large = file("radar/ridge/standard/CONUS-LARGE_0.gif");
  // A 1 x 1 PNG, whole.
  const QByteArray png = QByteArray::fromBase64(
      "iVBORw0KGgoAAAANSUhEUgAAAAEAAAABCAYAAAAfFcSJAAAADUlEQVR42mNkYPhfDwAChwGA"
      "60e6kgAAAABJRU5ErkJggg==");
  QTest::newRow("GOES JPEG") << jpeg << true;
  QTest::newRow("RIDGE GIF") << gif << true;
  QTest::newRow("RIDGE large GIF") << large << true;
  QTest::newRow("PNG") << png << true;
  QTest::newRow("half a JPEG") << jpeg.left(jpeg.size() / 2) << false;
  // A JPEG ends with the two-byte marker FF D9. Without its last byte the marker is incomplete,
  // however little of the picture is lost.
  QTest::newRow("a JPEG without its last byte") << jpeg.chopped(1) << false;
  QTest::newRow("half a GIF") << gif.left(gif.size() / 2) << false;
  QTest::newRow("a GIF without its trailer") << gif.chopped(1) << false;
  // Its last byte is the trailer's, but its blocks run past the end.
  QTest::newRow("half a GIF ending in 0x3B")
      << gif.left(gif.size() / 2) + '\x3B' << false;
  // Thirteen bytes are the 6-byte signature and the 7-byte screen descriptor: a valid start with
  // no image block and no trailer.
  QTest::newRow("a GIF's header alone") << gif.left(13) << false;
  // The IEND chunk takes 12 bytes: 4 for the length, 4 for the type and 4 for the checksum, with
  // no data between. Cutting 12 leaves the chunks before it intact but the file without its end.
  QTest::newRow("a PNG without IEND") << png.chopped(12) << false;
  // Takes off IEND's checksum alone, so finding the chunk's name is not enough.
  QTest::newRow("a PNG cut in IEND") << png.chopped(4) << false;
  // The first 33 bytes are the signature (8) and the whole IHDR chunk (4 + 4 + 13 + 4). The chunk
  // after it claims 0x7FFFFFFF bytes, so the length must be checked against what is left. Adding
  // it to a position in signed 32-bit arithmetic would overflow.
  QTest::newRow("a PNG whose chunk runs past the end")
      << png.left(33) + QByteArray("\x7F\xFF\xFF\xFFIDAT", 8) << false;
  QTest::newRow("the signatures alone")
      << QByteArray("\x89PNG\r\n\x1A\n", 8) << false;
  QTest::newRow("an error page") << file("broken/ridge/standard/CONUS_0.gif")
                                 << false;
  QTest::newRow("empty") << QByteArray() << false;
}

void BridgeRequestsTest::TellsWholePictures() {
  QFETCH(QByteArray, body);
  QFETCH(bool, whole);
  QCOMPARE(IsWholePicture(std::string_view(
               body.constData(), static_cast<std::size_t>(body.size()))),
           whole);
}

// A line that Zephlow would read as a segment end is left out, and other lines are kept with their
// control characters removed. The rows with commas mark the border: there $$ is one item among
// others and the line stays.
void BridgeRequestsTest::KeepsSourceLinesOffSegmentEnds_data() {
  QTest::addColumn<QByteArray>("line");
  QTest::addColumn<QString>("kept");  // "<none>": the line is left out
  QTest::newRow("plain text") << QByteArray(".TODAY...Rain, then snow.")
                              << ".TODAY...Rain, then snow.";
  QTest::newRow("a lone $$") << QByteArray("$$") << "<none>";
  QTest::newRow("$$ with blanks") << QByteArray(" \t$$  ") << "<none>";
  QTest::newRow("$$ quoted") << QByteArray("\"$$\"") << "<none>";
  // Quotes are dropped wherever they stand when the line is read, so these five characters also
  // come out as $$.
  QTest::newRow("$$ half quoted") << QByteArray("\"$\"$") << "<none>";
  QTest::newRow("$$ after a comma stays: the line is no segment end")
      << QByteArray("Rain, $$") << "Rain, $$";
  QTest::newRow("$$ between commas stays")
      << QByteArray("Rain, $$, snow") << "Rain, $$, snow";
  QTest::newRow("commas around $$: no segment end") << QByteArray(",$$,")
                                                    << ",$$,";
  QTest::newRow("$$ in words stays") << QByteArray("Cost: $$$ and $$ 5")
                                     << "Cost: $$$ and $$ 5";
  // The literals are split because a hex escape takes in each hex digit that follows: "\x01b"
  // would be one character. The lengths, 10 and 2, are given for the sake of the zero byte in the
  // second part. Of the escape sequence only the ESC byte goes, and its printable rest "[0m"
  // stays.
  QTest::newRow("control bytes go")
      << QByteArray("a\x01" "b\x07" "c\x1B" "[0m\x7F", 10) +
             QByteArray("\0d", 2)
      << "abc[0md";
  QTest::newRow("a lone CR, a tab: blanks") << QByteArray("a\rb\tc")
                                            << "a b c";
  // C2 85 and C2 9F are the UTF-8 forms of U+0085 and U+009F and are removed. C2 B0, the degree
  // sign, starts with the same byte and stays, so the filter has to look at whole characters and
  // not at single bytes.
  QTest::newRow("C1 controls go, other UTF-8 stays")
      << QByteArray("\xC2\x85" "x \xC2\xB0" "F \xC2\x9F") << "x \u00B0F ";
  // Fixes the order of the steps: controls are removed first and the segment end is looked for
  // afterwards. The other way round, this line would pass the check and then turn into $$.
  QTest::newRow("$$ once the controls are gone")
      << QByteArray("$\x07$") << "<none>";
}

void BridgeRequestsTest::KeepsSourceLinesOffSegmentEnds() {
  QFETCH(QByteArray, line);
  QFETCH(QString, kept);
  const auto result =
      SourceLine(std::string_view(line.constData(), line.size()));
  QCOMPARE(result ? QString::fromStdString(*result) : QString("<none>"), kept);
  // Whatever is kept, Zephlow's reading finds no segment end in it.
  if (result) {
    // Runs the kept line through the forecast's own reader, so the bridge's idea of a segment end
    // cannot drift away from the one used where the text is shown.
    for (const std::string& item : zephlow::forecast::ReadItems(*result)) {
      QVERIFY(!zephlow::forecast::IsSectionEnd(item));
    }
  }
}

void BridgeRequestsTest::ShowsTimesOnPlaceClock_data() {
  QTest::addColumn<QString>("stamp");
  QTest::addColumn<QString>("zone");
  QTest::addColumn<QString>("shown");
  // 19:23 UTC less seven hours is 12:23, written without a colon. The hour 12 at noon stays 12
  // with PM.
  QTest::newRow("noon hour, summer time") << "2026-08-24T19:23:00+00:00"
                                          << "America/Los_Angeles"
                                          << "1223 PM PDT Mon Aug 24 2026";
  // 04:05 UTC less four hours is 00:05, and the twelve-hour clock writes hour 0 as 12 AM.
  QTest::newRow("just after midnight") << "2026-07-04T04:05:00Z"
                                       << "America/New_York"
                                       << "1205 AM EDT Sat Jul 4 2026";
  // The stamp is 21:34 UTC, and Boise in winter is seven hours behind, so 14:34 is shown as 234 PM
  // without a leading zero. The stamp's own offset plays no part in the result.
  QTest::newRow("another zone than the stamp's")
      << "2019-12-20T13:34:00-08:00"
      << "America/Boise"
      << "234 PM MST Fri Dec 20 2019";
  // 00:53 at +05:30 is 19:23 UTC on the day before, and ten hours less gives 9:23 in the morning
  // of that day.
  QTest::newRow("the day changes on the place's clock")
      << "2026-08-25T00:53:00+05:30"
      << "Pacific/Honolulu"
      << "923 AM HST Mon Aug 24 2026";
  QTest::newRow("no zone: UTC") << "2026-09-25T11:12:00-10:00"
                                << ""
                                << "912 PM UTC Fri Sep 25 2026";
  // A text that cannot name a zone gives UTC instead of an error, just as a well-formed but
  // unknown name does in the next row.
  QTest::newRow("not a zone name: UTC") << "2026-08-24T19:23:00Z"
                                        << "../../x"
                                        << "723 PM UTC Mon Aug 24 2026";
  QTest::newRow("a zone not installed: UTC") << "2026-01-01T00:00:00Z"
                                             << "Mars/Olympus_Mons"
                                             << "1200 AM UTC Thu Jan 1 2026";
}

void BridgeRequestsTest::ShowsTimesOnPlaceClock() {
  QFETCH(QString, stamp);
  QFETCH(QString, zone);
  QFETCH(QString, shown);
  const auto time = ParseIsoTime(stamp.toStdString());
  // Checked before the value is used below, so a stamp that does not parse fails its row here.
  QVERIFY(time);
  QCOMPARE(QString::fromStdString(ProductTimeText(*time, zone.toStdString())),
           shown);
}

// Runs this suite alone and hands back qExec's result, which is 0 when nothing failed.
int RunBridgeRequestsTest(int argc, char** argv) {
  BridgeRequestsTest test;
  return QTest::qExec(&test, argc, argv);
}

#include "bridge_requests_test.moc"
