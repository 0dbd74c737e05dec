// The page parser: the fixture pages of docs/conditions-file.md and their
// broken variants, the sky words, and the procedure's effects and clean-up.
#include "parse_conditions_test.h"

#include <QtTest>

#include "conditions/condition_icons.h"
#include "conditions/parse_conditions.h"
#include "conditions_test_support.h"

// Lets ParseEnd travel through addColumn and QFETCH. The macro specialises a Qt template, so it
// has to stand outside the namespaces and ahead of the first use of the type as a column.
Q_DECLARE_METATYPE(zephlow::conditions::ParseEnd)

namespace zephlow::conditions {
namespace {

using testing::FirstLine;
using testing::FixtureBytes;
using testing::Scratch;

// The labels in the order of a table row; "~" stands for a label the parse
// did not write.
constexpr Field kRowFields[] = {
    Field::lblConditions, Field::lblSky2,      Field::lblTemp2,
    Field::lblHumid2,     Field::lblPress2,    Field::lblWind2,
    Field::lblVisible2,   Field::lblSunrise2,  Field::lblSunset2,
    Field::lblMoonrise2,  Field::lblMoonset2,
};
// Differs on purpose from an empty string: some rows expect a label that was written, but with
// nothing in it.
const QString kUnset = QStringLiteral("~");

// Message(4) gives "Error (P4) occurred..."; the text is compared whole, down to the double blanks
// between its sentences.
QString Message(int number) {
  return QStringLiteral(
             "Error (P%1) occurred parsing data.  Please try again in a few "
             "minutes.")
      .arg(number);
}

QStringList ToQt(const std::vector<std::string>& texts) {
  QStringList list;
  for (const std::string& text : texts) list << QString::fromStdString(text);
  return list;
}

// First lines only, indexed like kRowFields: 0 observation, 1 sky, 2 temperature, 3 humidity, 4
// pressure, 5 wind, 6 visibility, 7 and 8 sunrise and sunset, 9 and 10 moonrise and moonset.
// Pressure comes before wind here, although the page has wind first, so take care with indices 4
// and 5 below.
const QStringList kChicagoLabels = {
    "Conditions at 3:50 PM CDT", "Partly Cloudy",  "72 F (22 C)",
    "45%",                       "30.02 in",       "NW at 12 mph",
    "10 miles",                  "5:15 AM (CDT)",  "8:27 PM (CDT)",
    "10:48 PM (CDT)",            "8:31 AM (CDT)"};

// Works on a copy, so a row that changes one label leaves the shared list as it is for the others.
QStringList ChicagoWith(int index, const QString& text) {
  QStringList labels = kChicagoLabels;
  labels[index] = text;
  return labels;
}

// The first tip is the first five characters of the temperature, here "72 F " with its blank. The
// second adds " && ", the sky value and a closing blank, which is why two blanks stand before the
// ampersands.
const QStringList kChicagoTips = {"72 F ", "72 F  && Partly Cloudy "};
const QString kChicagoCaption = "Zephlow - Chicago, Illinois";

}  // namespace

void ParseConditionsTest::ParsesFixturePages_data() {
  QTest::addColumn<QString>("file");
  QTest::addColumn<ParseEnd>("end");
  QTest::addColumn<QStringList>("messages");
  QTest::addColumn<QString>("caption");  // "~": not set
  QTest::addColumn<QStringList>("labels");
  QTest::addColumn<QStringList>("tips");
  QTest::addColumn<QString>("icon");  // empty: none

  const QStringList none;
  // One entry for each of the eleven kRowFields; the comparing loop indexes this list with the
  // same counter.
  const QStringList unset(11, kUnset);

  QTest::newRow("US page") << "Chicago.dat" << ParseEnd::kComplete << none
                           << kChicagoCaption << kChicagoLabels << kChicagoTips
                           << "pcloudy";
  QTest::newRow("foreign page")
      << "71122.dat" << ParseEnd::kComplete << none << "Zephlow - Banff, Canada"
      << QStringList{"Conditions at 9:00 AM MDT", "Scattered Clouds",
                     "48 F (9 C)", "71%", "30.12 in", "SW at 7 mph",
                     "25 miles", "5:29 AM (MDT)", "9:54 PM (MDT)",
                     "11:56 PM (MDT)", "10:02 AM (MDT)"}
      << QStringList{"48 F ", "48 F  && Scattered Clouds "} << "scatter";
  // A block needs 500 characters to be parsed. One fewer ends the parse at once, without a
  // message, even though every marker is there.
  QTest::newRow("499 characters with every marker")
      << "short-499.dat" << ParseEnd::kShortFile << none << kUnset << unset
      << none << "";
  // The place is looked for first, so a page without it yields neither caption nor labels, just
  // the message.
  QTest::newRow("P1 no Underground:")
      << "no-underground.dat" << ParseEnd::kNoPlace
      << QStringList{Message(1)} << kUnset << unset << none << "";
  // A place whose end can't be found also stops the parse before the caption, but silently: this
  // case has no message number.
  QTest::newRow("no Weather after the place")
      << "no-weather-in-title.dat" << ParseEnd::kNoPlaceEnd << none << kUnset
      << unset << none << "";
  QTest::newRow("Updated: stands for Conditions at")
      << "updated-form.dat" << ParseEnd::kComplete << none << kChicagoCaption
      << kChicagoLabels << kChicagoTips << "pcloudy";
  {
    // The caption is already set by the time the observation line is missed, so it is expected
    // although every label is still unwritten.
    QStringList labels = unset;
    QTest::newRow("P2 no observation line")
        << "no-observation.dat" << ParseEnd::kNoObservation
        << QStringList{Message(2)} << kChicagoCaption << labels << none << "";
  }
  QTest::newRow("no on after the observation marker")
      << "no-on-after-observation.dat" << ParseEnd::kNoObservationEnd << none
      << kChicagoCaption << unset << none << "";
  {
    QStringList labels = unset;
    // Just the observation line was read before the temperature failed. No tip is expected either,
    // since a tip begins with the temperature.
    labels[0] = kChicagoLabels[0];
    // P1, P2 and P3 end the parse where they occur. P4 to P7 in the rows below report their
    // message, leave "n/a" in the label and carry on to kComplete.
    QTest::newRow("P3 no temperature")
        << "no-temperature.dat" << ParseEnd::kNoTemperature
        << QStringList{Message(3)} << kChicagoCaption << labels << none << "";
  }
  // The wind search then starts at position 10 and still finds its line.
  QTest::newRow("P4 no humidity")
      << "no-humidity.dat" << ParseEnd::kComplete << QStringList{Message(4)}
      << kChicagoCaption << ChicagoWith(3, "n/a") << kChicagoTips << "pcloudy";
  // Position 10 lies inside the title: "Windsor" is the first "wind" from
  // there, and the wind value is cut 6 characters behind it.
  QTest::newRow("P4 no humidity, wind search from position 10")
      << "no-humidity-windsor.dat" << ParseEnd::kComplete
      << QStringList{Message(4)} << "Zephlow - Windsor, Canada"
      << QStringList{"Conditions at 9:00 AM MDT", "Scattered Clouds",
                     "48 F (9 C)", "n/a", "30.12 in", "r, Canada Weather",
                     "25 miles", "5:29 AM (MDT)", "9:54 PM (MDT)",
                     "11:56 PM (MDT)", "10:02 AM (MDT)"}
      << QStringList{"48 F ", "48 F  && Scattered Clouds "} << "scatter";
  // The humidity cut is as long as the missing wind marker's position: 0.
  {
    // Index 5 is the wind itself; index 3 is the humidity in front of it, which loses its text
    // because its length comes from the wind marker.
    QStringList labels = ChicagoWith(5, "n/a");
    labels[3] = "";
    QTest::newRow("P5 no wind")
        << "no-wind.dat" << ParseEnd::kComplete << QStringList{Message(5)}
        << kChicagoCaption << labels << kChicagoTips << "pcloudy";
  }
  // From position 10 the sky search meets "Conditions at" first, and cuts
  // 12 characters behind it.
  {
    // Index 4 is the missing pressure. The wind at index 5 is cut to the pressure marker's
    // position, 0, and so comes out empty rather than "n/a".
    QStringList labels = ChicagoWith(4, "n/a");
    labels[5] = "";
    // Twelve characters is the length of "Conditions: ". Taken off "Conditions at 3:50 PM", they
    // leave the "t" of "at" in front of the time.
    labels[1] = "t 3:50 PM CDT on June 12, 1998";
    const QString tip =
        QString("72 F  && t 3:50 PM CDT on June 12, 1998\r\nTemperature: 72 F "
                "(22 C)")
            .left(63);
    QTest::newRow("P6 no pressure")
        << "no-pressure.dat" << ParseEnd::kComplete << QStringList{Message(6)}
        << kChicagoCaption << labels << QStringList{"72 F ", tip} << "pcloudy";
  }
  {
    // The pressure at index 4 is cut to the missing sky marker's position, 0. Without a sky value
    // there is no second tip and no picture.
    QStringList labels = ChicagoWith(1, "n/a");
    labels[4] = "";
    QTest::newRow("P7 no sky conditions")
        << "no-sky.dat" << ParseEnd::kComplete << QStringList{Message(7)}
        << kChicagoCaption << labels << QStringList{"72 F "} << "";
  }
  {
    // The sky value needs the visibility marker for its length. Without it the parse stops,
    // silently, with the sky label at the "n/a" written beforehand; indices 6 to 10 are never
    // reached and stay unwritten, which is not the same as "n/a".
    QStringList labels = unset;
    for (int i = 0; i < 5; ++i) labels[i] = kChicagoLabels[i];
    labels[1] = "n/a";
    labels[5] = kChicagoLabels[5];
    QTest::newRow("no visibility after the sky value")
        << "no-visibility.dat" << ParseEnd::kNoSkyEnd << none
        << kChicagoCaption << labels << QStringList{"72 F "} << "";
  }
  {
    // Markers are found whatever their case, while the values keep the spelling of the page, hence
    // the capitals in pressure and wind.
    QStringList labels = kChicagoLabels;
    labels[4] = "30.02 IN";
    labels[5] = "NW AT 12 MPH";
    QTest::newRow("markers in capitals")
        << "capital-markers.dat" << ParseEnd::kComplete << none
        << kChicagoCaption << labels << kChicagoTips << "pcloudy";
  }
  // The extra line must not shift any value: all eleven labels equal those of the plain page, and
  // the heat-index label itself stays unwritten.
  QTest::newRow("heat-index line stepped over")
      << "heat-index-line.dat" << ParseEnd::kComplete << none
      << kChicagoCaption << kChicagoLabels << kChicagoTips << "pcloudy";
  {
    // A sunset or moonrise value that opens with a parenthesis is shown as "n/a". Moonset at index
    // 10 is not treated that way, so its "(none)" goes through unchanged.
    QStringList labels = ChicagoWith(8, "n/a");
    labels[9] = "n/a";
    labels[10] = "(none)";
    QTest::newRow("sunset and moonrise with ( first")
        << "sunset-paren-first.dat" << ParseEnd::kComplete << none
        << kChicagoCaption << labels << kChicagoTips << "pcloudy";
  }
  // Five characters of "100.4 F (38.0 C)" are just "100.4", so neither the unit nor a trailing
  // blank gets into the tips.
  QTest::newRow("tip takes five characters of the temperature")
      << "long-temperature.dat" << ParseEnd::kComplete << none
      << kChicagoCaption << ChicagoWith(2, "100.4 F (38.0 C)")
      << QStringList{"100.4", "100.4 && Partly Cloudy "} << "pcloudy";
  // Both tips are still expected; a sky text without a key costs only the picture.
  QTest::newRow("Sunny has no key")
      << "sunny.dat" << ParseEnd::kComplete << none << kChicagoCaption
      << ChicagoWith(1, "Sunny") << QStringList{"72 F ", "72 F  && Sunny "}
      << "";
  {
    // This text has 66 characters. With the 9 in front and the blank behind, the tip would have
    // 76, so 13 are lost; the label keeps the full text.
    const QString sky =
        "Thunderstorms and Heavy Rain with Fog, Hail and Small Hail Pellets";
    QTest::newRow("tip cut to 63 characters")
        << "long-sky.dat" << ParseEnd::kComplete << none << kChicagoCaption
        << ChicagoWith(1, sky)
        << QStringList{"72 F ", QString("72 F  && " + sky + " ").left(63)}
        << "mcloudy";  // "fog" comes before "thunderstorm"
  }
  QTest::newRow("moon set ahead of sunset")
      << "moon-set-first.dat" << ParseEnd::kComplete << none
      << kChicagoCaption << kChicagoLabels << kChicagoTips << "pcloudy";
  // The parser looks at the first 500 characters alone. A marker behind them counts as missing,
  // which for moonset gives "n/a" and no message.
  QTest::newRow("moon set beyond the 500th character")
      << "moon-beyond-500.dat" << ParseEnd::kComplete << none
      << kChicagoCaption << ChicagoWith(10, "n/a") << kChicagoTips
      << "pcloudy";
}

// Runs the pure parse on one fixture page and compares everything it reports, with no window, tray
// or files involved.
void ParseConditionsTest::ParsesFixturePages() {
  QFETCH(QString, file);
  QFETCH(ParseEnd, end);
  QFETCH(QStringList, messages);
  QFETCH(QString, caption);
  QFETCH(QStringList, labels);
  QFETCH(QStringList, tips);
  QFETCH(QString, icon);

  const QByteArray page = FixtureBytes(file);
  // Stops a missing fixture here, by name; otherwise its empty bytes would look like a page that
  // is too short.
  QVERIFY2(!page.isEmpty(), qPrintable(file));
  const ParseResult result =
      ParseConditionsBlock(std::string_view(page.constData(), page.size()));

  QCOMPARE(result.end, end);
  QCOMPARE(ToQt(result.messages), messages);
  QCOMPARE(result.caption ? QString::fromStdString(*result.caption) : kUnset,
           caption);
  for (int i = 0; i < 11; ++i) {
    const auto& label = result.Label(kRowFields[i]);
    // An absent label turns into "~" and a written one into its first line, so the row tells "not
    // written" from "written empty".
    const QString shown =
        label ? QString::fromStdString(FirstLine(*label)) : kUnset;
    QCOMPARE(shown, labels[i]);
  }
  QCOMPARE(ToQt(result.tips), tips);
  QCOMPARE(QString::fromStdString(result.icon_key.value_or("")), icon);
  // These two labels are outside kRowFields. The parse must leave them unwritten on every page,
  // the one with a heat-index line included.
  QVERIFY(!result.Label(Field::lblHeatIndex));
  QVERIFY(!result.Label(Field::lblWindChill));
}

// The cuts are as long as the next marker's position, counted from the
// start of the block, and stop at the block's end. Positions of the
// documented Chicago page: Temperature 85, Humidity 111, Wind 126,
// Pressure 146, Conditions 166, Visibility 193, Sunrise 215, Sunset 238,
// Moon Rise 260, Moon Set 285, Moon Phase 308.
void ParseConditionsTest::CutsRunToTheNextMarkersPosition() {
  const QByteArray page = FixtureBytes("Chicago.dat");
  const ParseResult result =
      ParseConditionsBlock(std::string_view(page.constData(), page.size()));
  // An absent label counts as length 0, so it fails the comparison instead of throwing.
  const auto length = [&](Field field) {
    return static_cast<int>(result.Label(field).value_or("").size());
  };
  QCOMPARE(length(Field::lblSky2), 193);  // from 178, nothing to trim
  // The value starts at 98, 13 characters behind the marker at 85. The expected 103 is where the
  // "(" of "72 F (22 C)" stands, not the humidity marker's 111.
  QCOMPARE(length(Field::lblTemp2), 98 + 5);
  // From here to sunrise each length is simply the position of the marker that follows on the
  // page: wind 126 for humidity, pressure 146 for wind, and so on.
  QCOMPARE(length(Field::lblHumid2), 126);
  QCOMPARE(length(Field::lblWind2), 146);
  QCOMPARE(length(Field::lblPress2), 166);
  QCOMPARE(length(Field::lblVisible2), 215);
  QCOMPARE(length(Field::lblSunrise2), 238);
  // Here the block's end cuts in. Characters 245 to 500, both included, are 256, fewer than the
  // 260 that Moon Rise would allow. Likewise moonrise gets 232 instead of 285 and moonset 208
  // instead of 308.
  QCOMPARE(length(Field::lblSunset2), 500 - 245 + 1);
  QCOMPARE(length(Field::lblMoonrise2), 500 - 269 + 1);
  QCOMPARE(length(Field::lblMoonset2), 500 - 293 + 1);
  QCOMPARE(QString::fromStdString(result.place_text), "Chicago, Illinois");
}

// Several rows hold two sky words and so fix which one wins: snow and thunderstorm beat rain, and
// "partly", "mostly", "scattered" and "sun " beat the plain "cloud". Reordering the searches in
// SkyConditionKey would break these rows first.
void ParseConditionsTest::SkyKeys_data() {
  QTest::addColumn<QString>("sky");
  QTest::addColumn<QString>("key");  // empty: none
  QTest::newRow("Partly Cloudy") << "Partly Cloudy" << "pcloudy";
  QTest::newRow("Mostly Cloudy") << "Mostly Cloudy" << "mcloudy";
  QTest::newRow("Clear") << "Clear" << "sun";
  QTest::newRow("Sunny: no blank after sun") << "Sunny" << "";
  QTest::newRow("Sun and Clouds") << "Sun and Clouds" << "sun";
  QTest::newRow("Rain and Snow") << "Rain and Snow" << "snow";
  QTest::newRow("Thunderstorms and Rain") << "Thunderstorms and Rain"
                                          << "bolt";
  QTest::newRow("Fog") << "Fog" << "mcloudy";
  QTest::newRow("Light Drizzle") << "Light Drizzle" << "mist";
  QTest::newRow("Scattered Clouds") << "Scattered Clouds" << "scatter";
  QTest::newRow("Cloudy") << "Cloudy" << "cloud";
  QTest::newRow("Overcast") << "Overcast" << "mcloudy";
  QTest::newRow("Haze") << "Haze" << "haze";
  QTest::newRow("Mist") << "Mist" << "mist";
  QTest::newRow("Light Rain") << "Light Rain" << "rain";
  QTest::newRow("capitals") << "MOSTLY CLOUDY" << "mcloudy";
  QTest::newRow("empty") << "" << "";
  QTest::newRow("Windy") << "Windy" << "";
}

// No key and an empty key look the same here; the table writes both as an empty string.
void ParseConditionsTest::SkyKeys() {
  QFETCH(QString, sky);
  QFETCH(QString, key);
  QCOMPARE(QString::fromStdString(
               SkyConditionKey(sky.toStdString()).value_or("")),
           key);
}

// The message boxes are modal and the steps run in order: under P4 to P7
// the window shows only what the steps before it read, and the tip only
// the temperature; the rest comes once the box is dismissed.
void ParseConditionsTest::MessageStandsOverTheValuesReadBeforeIt_data() {
  QTest::addColumn<QString>("file");
  QTest::addColumn<int>("message");
  QTest::addColumn<QStringList>("shown");  // labels written under the box
  // The labels already filled in all four cases. Each later row adds the steps passed before its
  // own message, in page order: humidity, wind, pressure.
  const QStringList read = {"lblConditions", "lblTemp2"};
  QTest::newRow("P4, humidity") << "no-humidity.dat" << 4 << read;
  QTest::newRow("P5, wind") << "no-wind.dat" << 5
                            << read + QStringList{"lblHumid2"};
  QTest::newRow("P6, pressure") << "no-pressure.dat" << 6
                                << read + QStringList{"lblHumid2", "lblWind2"};
  // The sky step puts its "n/a" up before it looks for its marker.
  QTest::newRow("P7, sky")
      << "no-sky.dat" << 7
      << read + QStringList{"lblHumid2", "lblWind2", "lblPress2", "lblSky2"};
}

// Photographs the window and the tray from inside the message fake while the box is up, then
// compares that picture with the state after ParseConditions has returned.
void ParseConditionsTest::MessageStandsOverTheValuesReadBeforeIt() {
  QFETCH(QString, file);
  QFETCH(int, message);
  QFETCH(QStringList, shown);
  const QStringList names = {
      "lblConditions", "lblSky2",     "lblTemp2",    "lblHumid2",
      "lblPress2",     "lblWind2",    "lblVisible2", "lblSunrise2",
      "lblSunset2",    "lblMoonrise2", "lblMoonset2"};
  Scratch scratch;
  // Kept in memory because the procedure deletes its work file, while the pure parse further down
  // needs the same bytes again.
  const QByteArray page = FixtureBytes(file);
  scratch.PutWorkFile(file, page);
  scratch.session().DownloadedFile = file.toStdString();
  const ConditionIcons icons(7);
  testing::FakeConditionsView view;
  std::vector<std::string> under_the_box;
  std::string tip_under_the_box;
  std::size_t tips_under_the_box = 0;
  // The hook refers to locals of this test, so it may run only while they exist. It appends, so a
  // second message would bring 22 entries and fail the size check.
  scratch.fakes().messages.on_show = [&](const std::string&) {
    for (const Field field : kRowFields) {
      under_the_box.push_back(view.LabelText(field));
    }
    tip_under_the_box = platform::TipText(scratch.record());
    tips_under_the_box = scratch.fakes().notify.sent.size();
  };

  ParseConditions(scratch.context(), view, scratch.tray(), icons);

  QCOMPARE(ToQt(scratch.fakes().messages.Texts()),
           QStringList{Message(message)});
  // The pure parse's end state is what the window holds afterwards, as
  // before; under the box only the labels read so far hold it.
  const ParseResult result =
      ParseConditionsBlock(std::string_view(page.constData(), page.size()));
  QCOMPARE(under_the_box.size(), std::size(kRowFields));
  for (int i = 0; i < names.size(); ++i) {
    const std::string end = result.Label(kRowFields[i]).value_or("");
    QCOMPARE(view.LabelText(kRowFields[i]), end);
    // For P4 the humidity is not in `shown`, so it must be empty under the box although it ends up
    // as "n/a". For P7 the sky label is in `shown`, because its "n/a" is already up when the
    // message comes.
    const std::string expected =
        shown.contains(names[i]) ? end : std::string();
    QVERIFY2(under_the_box[i] == expected, qPrintable(names[i]));
  }
  // The temperature tip is out, the sky tip is not, in each of the four cases.
  QCOMPARE(tips_under_the_box, std::size_t{1});
  QCOMPARE(QString::fromStdString(tip_under_the_box),
           QString::fromStdString(FirstLine(view.LabelText(Field::lblTemp2)))
               .left(5));
  QCOMPARE(view.caption, result.caption.value_or(""));
  // Under P7 the temperature tip is also the last one. Each row produces at least that tip, which
  // back() needs.
  QCOMPARE(platform::TipText(scratch.record()), result.tips.back());
  // Something did come after the box.
  QVERIFY(!view.LabelText(Field::lblVisible2).empty());
}

// Follows one good page through the whole procedure: labels, caption, status line, tray, saved
// preset, and the work file and cursor afterwards.
void ParseConditionsTest::AppliesPageToWindowTrayAndSession() {
  Scratch scratch;
  scratch.PutWorkFile("Chicago.dat", FixtureBytes("Chicago.dat"));
  scratch.session().DownloadedFile = "Chicago.dat";
  const ConditionIcons icons(7);
  std::string place_at_save;
  // Reads the place at the moment of saving. A check after the call couldn't show that
  // PagePlaceText was set before the preset was saved.
  scratch.actions().on_save_preset = [&] {
    place_at_save = scratch.session().PagePlaceText;
  };
  testing::FakeConditionsView view;

  ParseConditions(scratch.context(), view, scratch.tray(), icons);

  for (int i = 0; i < 11; ++i) {
    QCOMPARE(QString::fromStdString(view.Shown(kRowFields[i])),
             kChicagoLabels[i]);
  }
  QCOMPARE(QString::fromStdString(view.caption), kChicagoCaption);
  // The exact list also proves the order: the parsing text first, the closing text last, nothing
  // between them.
  QCOMPARE(view.status_lines,
           (std::vector<std::string>{"...parsing data...",
                                     "Thank you for using Zephlow..."}));
  // Two tips, then the sky picture with the last tip sent again.
  const auto& sent = scratch.fakes().notify.sent;
  QCOMPARE(sent.size(), std::size_t{3});
  QCOMPARE(QString::fromStdString(platform::TipText(sent[0].second)),
           kChicagoTips[0]);
  QCOMPARE(QString::fromStdString(platform::TipText(sent[1].second)),
           kChicagoTips[1]);
  QCOMPARE(sent[2].first, platform::NIM_MODIFY);
  QCOMPARE(sent[2].second.hIcon, icons.Handle("pcloudy").value());
  QCOMPARE(QString::fromStdString(platform::TipText(sent[2].second)),
           kChicagoTips[1]);
  // The record has to keep the new picture as well, not just the message that was sent.
  QCOMPARE(scratch.record().hIcon, icons.Handle("pcloudy").value());

  QCOMPARE(scratch.actions().presets_saved, 1);
  QCOMPARE(QString::fromStdString(place_at_save), "Chicago, Illinois");
  QVERIFY(!scratch.WorkFileExists("Chicago.dat"));
  QVERIFY(scratch.fakes().messages.shown.empty());
  QVERIFY(!scratch.fakes().cursor.hourglass);
}

// Starts from a window full of old values and a page that fails at P1, so nothing is written after
// the clearing and its effect stays visible.
void ParseConditionsTest::ClearsValueLabelsButKeepsObservationLine() {
  Scratch scratch;
  scratch.PutWorkFile("Chicago.dat", FixtureBytes("no-underground.dat"));
  scratch.session().DownloadedFile = "Chicago.dat";
  scratch.session().PagePlaceText = "Peoria, Illinois";
  const ConditionIcons icons(7);
  testing::FakeConditionsView view;
  for (auto& label : view.labels) label = "old";
  view.caption = "Zephlow - Peoria, Illinois";

  ParseConditions(scratch.context(), view, scratch.tray(), icons);

  // Starts at 1 to leave out the observation line in slot 0. The other twelve include heat index
  // and wind chill, which the page parse does not fill.
  for (std::size_t i = 1; i < view.labels.size(); ++i) {
    QCOMPARE(QString::fromStdString(view.labels[i]), QString());
  }
  QCOMPARE(QString::fromStdString(view.labels[0]), "old");
  QCOMPARE(QString::fromStdString(view.caption), "Zephlow - Peoria, Illinois");
  // The session's place is emptied even though the caption keeps the old one, so the two may
  // differ after a failed parse.
  QCOMPARE(QString::fromStdString(scratch.session().PagePlaceText), QString());
  QCOMPARE(scratch.fakes().messages.shown.size(), std::size_t{1});
  QCOMPARE(QString::fromStdString(scratch.fakes().messages.shown[0].first),
           Message(1));
  QCOMPARE(scratch.fakes().messages.shown[0].second,
           platform::MessageIcon::kInformation);
  QVERIFY(scratch.fakes().notify.sent.empty());
}

void ParseConditionsTest::SkyTextWithoutKeyLeavesTrayPicture() {
  Scratch scratch;
  scratch.PutWorkFile("Chicago.dat", FixtureBytes("sunny.dat"));
  scratch.session().DownloadedFile = "Chicago.dat";
  const ConditionIcons icons(7);
  // A known picture is put in first, so that any change made by the two tips would show up below.
  scratch.record().hIcon = icons.Handle("network").value();
  testing::FakeConditionsView view;

  ParseConditions(scratch.context(), view, scratch.tray(), icons);

  QCOMPARE(scratch.fakes().notify.sent.size(), std::size_t{2});  // two tips
  QCOMPARE(scratch.record().hIcon, icons.Handle("network").value());
}

// The rows set two behaviours side by side. A file with content is deleted, parsed or not, and
// FetchStatus is left alone. With an empty or missing file FetchStatus takes over the companion's
// word, and the empty file is deleted for "Y" but kept for "X".
void ParseConditionsTest::CleanUp_data() {
  QTest::addColumn<QString>("fixture");  // empty: no file at all
  QTest::addColumn<bool>("empty_file");
  QTest::addColumn<QString>("status");   // the companion's last word
  QTest::addColumn<bool>("deleted");
  QTest::addColumn<QString>("fetch_status_after");

  QTest::newRow("page, companion said X") << "Chicago.dat" << false << "X"
                                          << true << "unchanged";
  QTest::newRow("499 characters: not parsed, still deleted")
      << "short-499.dat" << false << "N" << true << "unchanged";
  QTest::newRow("empty file, companion said Y") << "" << true << "Y" << true
                                                << "Y";
  QTest::newRow("empty file, companion said X") << "" << true << "X" << false
                                                << "X";
  QTest::newRow("no file, companion said C") << "" << false << "C" << false
                                             << "C";
}

void ParseConditionsTest::CleanUp() {
  QFETCH(QString, fixture);
  QFETCH(bool, empty_file);
  QFETCH(QString, status);
  QFETCH(bool, deleted);
  QFETCH(QString, fetch_status_after);

  Scratch scratch;
  if (!fixture.isEmpty()) {
    scratch.PutWorkFile("Chicago.dat", FixtureBytes(fixture));
  } else if (empty_file) {
    scratch.PutWorkFile("Chicago.dat", QByteArray());
  }
  Scratch::CompanionWrites(status.toStdString());
  scratch.session().DownloadedFile = "Chicago.dat";
  // No row's companion writes this word, so finding it afterwards proves that the status was not
  // taken over.
  scratch.session().FetchStatus = "unchanged";
  const ConditionIcons icons(7);
  testing::FakeConditionsView view;

  ParseConditions(scratch.context(), view, scratch.tray(), icons);

  // Without this the row that has no file would expect one to be left over, because its `deleted`
  // is false.
  const bool was_there = !fixture.isEmpty() || empty_file;
  QCOMPARE(scratch.WorkFileExists("Chicago.dat"), was_there && !deleted);
  QCOMPARE(QString::fromStdString(scratch.session().FetchStatus),
           fetch_status_after);
  QCOMPARE(view.status_lines.back(), std::string("Thank you for using Zephlow..."));
  QVERIFY(!scratch.fakes().cursor.hourglass);
  // The preset is saved exactly once in every row, even when there was no page to read.
  QCOMPARE(scratch.actions().presets_saved, 1);
  // The short, empty and missing files must neither fill a label nor bring up a message box.
  if (fixture != "Chicago.dat") {
    QCOMPARE(view.Shown(Field::lblTemp2), std::string());
    QVERIFY(scratch.fakes().messages.shown.empty());
  }
}

}  // namespace zephlow::conditions
