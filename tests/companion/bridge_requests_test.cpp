// The bridge's small decisions for forecast, warnings and images: which
// requests it answers, which image source stands behind each file, what
// counts as a picture, and the service's times on a place's clock.
#include <QtTest>

#include "companion/bridge/image_check.h"
#include "companion/bridge/image_sources.h"
#include "companion/bridge/iwin_request.h"
#include "companion/bridge/nws_time.h"
#include "source_fixtures.h"
#include "test_suites.h"

using namespace zephlow::companion::bridge;

// Lets PictureKind be a column of test data, which Qt keeps by its meta type. The macro has to
// stand outside any namespace and before the type's first use in addColumn or QFETCH.
Q_DECLARE_METATYPE(zephlow::companion::bridge::PictureKind)

class BridgeRequestsTest : public QObject {
  Q_OBJECT

 private slots:
  // Each slot ending in _data fills the table for the slot named without that ending. Qt Test
  // pairs them by name alone, so a renamed test would lose its rows.
  void ReadsIwinRequests_data();
  void ReadsIwinRequests();
  void MapsImageFiles_data();
  void MapsImageFiles();
  void TellsPicturesByContent_data();
  void TellsPicturesByContent();
  void ReadsServiceTimes_data();
  void ReadsServiceTimes();
  void ShowsTimesOnPlaceClock_data();
  void ShowsTimesOnPlaceClock();
  void ChecksZoneNames_data();
  void ChecksZoneNames();
};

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
  // The leading slash is optional, but the rest of the path has to be the iwin folder and one
  // state code in capitals. The refused rows below each break one part of that rule or name
  // another file.
  QTest::newRow("path without its slash") << "iwin/HI/"
                                          << "zone.html"
                                          << "zone HI Hawaii";
  QTest::newRow("zip location") << "/iwin/./"
                                << "zone.html"
                                << "";
  QTest::newRow("foreign region") << "/iwin/Canada (O)/"
                                  << "zone.html"
                                  << "";
  QTest::newRow("lower case") << "/iwin/tx/"
                              << "zone.html"
                              << "";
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
  // A refused request leaves this string null. QString treats null and empty as equal, so it
  // matches the "" of the refused rows.
  QString got;
  if (request) {
    got = QString(request->page == IwinPage::kZoneForecast ? "zone"
                                                           : "warnings") +
          " " + QString::fromStdString(request->state) + " " +
          QString::fromStdString(request->state_name);
  }
  QCOMPARE(got, answer);
}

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
  // The host and the file name count together: MDR.GIF has a source on the radar host and none on
  // the infrared one.
  QTest::newRow("radar file on the infrared host") << false << "MDR.GIF"
                                                   << "";
  // File names are compared exactly, so the small letters here find nothing, although MDR.GIF
  // does.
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
  // The key and the path are joined into one text, so a single comparison covers both; no source
  // gives an empty one.
  QCOMPARE(
      found ? QString("%1 %2").arg(found->source_key, found->path) : QString(),
      source);
}

void BridgeRequestsTest::TellsPicturesByContent_data() {
  QTest::addColumn<QByteArray>("body");
  QTest::addColumn<PictureKind>("kind");
  const auto file = [](const char* name) {
    return QByteArray::fromStdString(ForecastBridgeAnswer(name));
  };
  QTest::newRow("GOES JPEG")
      << file("goes/GOES19/ABI/CONUS/13/1250x750.jpg") << PictureKind::kJpeg;
  QTest::newRow("RIDGE GIF")
      << file("radar/ridge/standard/CONUS_0.gif") << PictureKind::kGif;
  // The length is given because the data holds a zero byte. Without it QByteArray would stop there
  // and take seven bytes, not eight.
  QTest::newRow("GIF87a") << QByteArray("GIF87a\x01\x00", 8)
                          << PictureKind::kGif;
  // The signature takes eight bytes, followed by a four-byte length and the name IHDR, sixteen in
  // all. The zeros would end the array after eight if the length were left out.
  QTest::newRow("PNG") << QByteArray("\x89PNG\r\n\x1A\n\0\0\0\rIHDR", 16)
                       << PictureKind::kPng;
  // The content decides and not the name: an error page saved as a .gif is no picture.
  QTest::newRow("error page under a picture's name")
      << file("broken/ridge/standard/CONUS_0.gif") << PictureKind::kNone;
  QTest::newRow("empty") << QByteArray() << PictureKind::kNone;
  // A body that stops within the signature is refused, and so are the two bytes of the JPEG row
  // below.
  QTest::newRow("GIF cut short") << QByteArray("GIF8") << PictureKind::kNone;
  QTest::newRow("JPEG start only")
      << QByteArray("\xFF\xD8") << PictureKind::kNone;
  QTest::newRow("JSON") << QByteArray("{\"status\": 404}")
                        << PictureKind::kNone;
}

void BridgeRequestsTest::TellsPicturesByContent() {
  QFETCH(QByteArray, body);
  QFETCH(PictureKind, kind);
  // The view is made from pointer and size, so zero bytes in a picture do not cut it short. It
  // points into body, which outlives the call.
  QCOMPARE(PictureKindOf(std::string_view(
               body.constData(), static_cast<std::size_t>(body.size()))),
           kind);
}

void BridgeRequestsTest::ReadsServiceTimes_data() {
  QTest::addColumn<QString>("text");
  QTest::addColumn<qint64>("utc");  // -1: not a time
  QTest::addColumn<int>("offset");
  // 13:34 at -08:00 is 21:34 UTC, and the offset is kept in minutes, -8 times 60, or -480.
  QTest::newRow("west of UTC")
      << "2019-12-20T13:34:00-08:00" << qint64(1576877640) << -480;
  QTest::newRow("UTC offset")
      << "2026-08-24T19:23:00+00:00" << qint64(1787599380) << 0;
  // The fraction of a second is dropped, and in the next row missing seconds count as zero, so
  // both give the same moment as the full stamp above.
  QTest::newRow("Z, fraction")
      << "2026-08-24T19:23:00.123Z" << qint64(1787599380) << 0;
  QTest::newRow("no seconds")
      << "2026-08-24T19:23+00:00" << qint64(1787599380) << 0;
  // 00:53 on the 25th less 5 hours 30 minutes is 19:23 on the 24th, so the moment is the same as
  // in the rows above and only the offset, 330, differs.
  QTest::newRow("east with minutes")
      << "2026-08-25T00:53:00+05:30" << qint64(1787599380) << 330;
  QTest::newRow("leap day")
      << "2024-02-29T00:00:00Z" << qint64(1709164800) << 0;
  // Without an offset the stamp names no definite moment, so it is refused and not taken as UTC or
  // local time.
  QTest::newRow("no offset") << "2026-08-24T19:23:00" << qint64(-1) << 0;
  // A day that the month does not have is refused and not carried over into March.
  QTest::newRow("30 February") << "2026-02-30T00:00:00Z" << qint64(-1) << 0;
  QTest::newRow("space for T") << "2026-08-24 19:23:00Z" << qint64(-1) << 0;
  QTest::newRow("empty") << "" << qint64(-1) << 0;
}

void BridgeRequestsTest::ReadsServiceTimes() {
  QFETCH(QString, text);
  QFETCH(qint64, utc);
  QFETCH(int, offset);
  const auto time = ParseServiceTime(text.toStdString());
  // Both directions are checked: a good stamp must give a time and a bad one must not. Refused
  // rows end at the return below, before the empty optional could be read.
  QCOMPARE(time.has_value(), utc >= 0);
  if (!time) return;
  // QCOMPARE wants the same type on both sides, hence the cast of the time value to qint64.
  QCOMPARE(qint64(time->utc), utc);
  QCOMPARE(time->offset_minutes, offset);
}

void BridgeRequestsTest::ShowsTimesOnPlaceClock_data() {
  QTest::addColumn<QString>("stamp");
  QTest::addColumn<QString>("zone");
  QTest::addColumn<QString>("shown");
  // 19:23 UTC is 12:23 in Los Angeles in summer. Hours and minutes are written without a colon,
  // and the hour from 12 to 1 at noon stays 12 with PM.
  QTest::newRow("noon hour, summer time") << "2026-08-24T19:23:00+00:00"
                                          << "America/Los_Angeles"
                                          << "1223 PM PDT Mon Aug 24 2026";
  // 04:05 UTC is 00:05 in New York, and hour 0 is written as 12 with AM.
  QTest::newRow("just after midnight") << "2026-07-04T04:05:00Z"
                                       << "America/New_York"
                                       << "1205 AM EDT Sat Jul 4 2026";
  QTest::newRow("another zone than the stamp's")
      << "2019-12-20T13:34:00-08:00"
      << "America/Boise"
      << "234 PM MST Fri Dec 20 2019";
  // Without a usable zone the time stays on the stamp's own offset, and the label names that
  // offset in place of a zone's letters.
  QTest::newRow("no zone: the stamp's offset")
      << "2026-09-25T11:12:00-10:00"
      << ""
      << "1112 AM UTC-10 Fri Sep 25 2026";
  // Minutes of the offset are written only when there are some, hence UTC+5:30 here and UTC-10
  // above. A zone name that is not installed is treated like an empty one.
  QTest::newRow("half-hour offset") << "2026-08-25T00:53:00+05:30"
                                    << "Not/Installed"
                                    << "1253 AM UTC+5:30 Tue Aug 25 2026";
  // An offset of zero is labelled plain UTC, without a sign or number.
  QTest::newRow("UTC") << "2026-08-24T19:23:00Z"
                       << "../../x"
                       << "723 PM UTC Mon Aug 24 2026";
}

void BridgeRequestsTest::ShowsTimesOnPlaceClock() {
  QFETCH(QString, stamp);
  QFETCH(QString, zone);
  QFETCH(QString, shown);
  const auto time = ParseServiceTime(stamp.toStdString());
  QVERIFY(time);
  QCOMPARE(QString::fromStdString(ProductTimeText(*time, zone.toStdString())),
           shown);
}

// The accepted names are relative ones of several parts, with signs and underscores allowed.
// Refused are parent parts, a leading slash, and the rule and colon forms that a TZ setting could
// also hold.
void BridgeRequestsTest::ChecksZoneNames_data() {
  QTest::addColumn<QString>("zone");
  QTest::addColumn<bool>("usable");
  QTest::newRow("two parts") << "America/Los_Angeles" << true;
  QTest::newRow("three parts") << "America/Indiana/Indianapolis" << true;
  QTest::newRow("with sign") << "Etc/GMT+10" << true;
  QTest::newRow("parent part") << "America/../../etc/passwd" << false;
  QTest::newRow("absolute") << "/etc/passwd" << false;
  QTest::newRow("POSIX rule") << "EST5EDT,M3.2.0,M11.1.0" << false;
  QTest::newRow("colon form") << ":America/Chicago" << false;
  QTest::newRow("empty") << "" << false;
}

void BridgeRequestsTest::ChecksZoneNames() {
  QFETCH(QString, zone);
  QFETCH(bool, usable);
  QCOMPARE(IsTimeZoneName(zone.toStdString()), usable);
}

int RunBridgeRequestsTest(int argc, char** argv) {
  BridgeRequestsTest test;
  return QTest::qExec(&test, argc, argv);
}

#include "bridge_requests_test.moc"
