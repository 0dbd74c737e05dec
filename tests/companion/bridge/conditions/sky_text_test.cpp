// The sky text leads Zephlow's own sky-word search (SkyConditionKey) to the
// picture of its weather: for every phrase the bridge can write, and for
// each family of weather as each source reports it. The expected pictures
// follow the sky-word order of docs/conditions-file.md.
#include "companion/bridge/conditions/sky_text.h"

#include <QtTest>

#include "conditions/parse_conditions.h"
#include "test_suites.h"

using zephlow::companion::bridge::Intensity;
using zephlow::companion::bridge::kSkyKindCount;
using zephlow::companion::bridge::Sky;
using zephlow::companion::bridge::SkyKind;
using zephlow::companion::bridge::SkyText;

namespace {

// The picture each kind of weather should show.
QString ExpectedPicture(SkyKind kind) {
  // There is no default, so a kind without a case drops out of the switch to the empty string at
  // the end. everyPhraseReachesItsPicture() then compares that empty string with what the search
  // found, so a new SkyKind needs its case here as well as its phrase.
  switch (kind) {
    case SkyKind::kFunnelCloud:
    case SkyKind::kTornado:
    case SkyKind::kCloudy:
      return "cloud";
    case SkyKind::kThunderstormAndHail:
    case SkyKind::kThunderstormAndRain:
    case SkyKind::kThunderstorm:
      return "bolt";
    case SkyKind::kThunderstormAndSnow:
    case SkyKind::kRainAndSnow:
    case SkyKind::kBlowingSnow:
    case SkyKind::kSnowShowers:
    case SkyKind::kSnow:
    case SkyKind::kSnowGrains:
    case SkyKind::kSnowPellets:
    case SkyKind::kIceCrystals:
      return "snow";
    case SkyKind::kFreezingRain:
    case SkyKind::kSleet:
    case SkyKind::kHail:
    case SkyKind::kRainShowers:
    case SkyKind::kRain:
      return "rain";
    case SkyKind::kFreezingDrizzle:
    case SkyKind::kDrizzle:
    case SkyKind::kMist:
      return "mist";
    case SkyKind::kFreezingFog:
    case SkyKind::kFog:
    case SkyKind::kOvercast:
    case SkyKind::kMostlyCloudy:
      return "mcloudy";
    case SkyKind::kSmoke:
    case SkyKind::kVolcanicAsh:
    case SkyKind::kDust:
    case SkyKind::kHaze:
      return "haze";
    case SkyKind::kPartlyCloudy:
      return "pcloudy";
    case SkyKind::kScatteredClouds:
      return "scatter";
    case SkyKind::kMostlyClear:
    case SkyKind::kClear:
      return "sun";
  }
  return {};
}

QString PictureOf(const std::string& text) {
  const auto key = zephlow::conditions::SkyConditionKey(text);
  return key ? QString::fromStdString(*key) : QStringLiteral("<none>");
}

// The same marker stands for a source that gave no sky, so the tables below can ask for "no
// answer" in their text column.
QString TextOf(const std::optional<Sky>& sky) {
  return sky ? QString::fromStdString(SkyText(*sky)) : QStringLiteral("<none>");
}

}  // namespace

// QtTest calls a slot named x_data before the slot x and runs x once for each row the table got;
// the two slots without a table run once. The moc file is included at the end of this source
// because the class is declared here and not in a header.
class SkyTextTest : public QObject {
  Q_OBJECT

 private slots:
  void everyPhraseReachesItsPicture();
  void intensityAndNearby();
  void nwsText_data();
  void nwsText();
  void metarWeather_data();
  void metarWeather();
  void cloudAmounts_data();
  void cloudAmounts();
  void weatherCodes_data();
  void weatherCodes();
};

void SkyTextTest::everyPhraseReachesItsPicture() {
  // Kinds are made from plain integers, which works only while SkyKind counts up from 0 without
  // gaps to kSkyKindCount - 1. Each kind is tried with three intensities, near and not near, so it
  // gives six phrases.
  for (int k = 0; k < kSkyKindCount; ++k) {
    for (const Intensity intensity :
         {Intensity::kModerate, Intensity::kLight, Intensity::kHeavy}) {
      for (const bool nearby : {false, true}) {
        const Sky sky{static_cast<SkyKind>(k), intensity, nearby};
        const std::string text = SkyText(sky);
        // The length limit binds the way phrases are put together. "Thunderstorms and Heavy Rain"
        // has 28 characters, and simply adding " Nearby" would make 35, so that combination must
        // be worded shorter to pass.
        QVERIFY2(text.size() <= 32, text.c_str());
        // The expected picture depends on the kind alone. An intensity word or "Nearby" that led
        // the search to another sky word would therefore fail here, and the message shows the
        // phrase with the picture it reached.
        QVERIFY2(PictureOf(text) == ExpectedPicture(sky.kind),
                 qPrintable(QString::fromStdString(text) + " shows " +
                            PictureOf(text)));
        // The search goes on past the sky value; "Sunny" or a weekday
        // would never be written.
        QVERIFY(text.find("Sun") == std::string::npos);
      }
    }
  }
}

void SkyTextTest::intensityAndNearby() {
  QCOMPARE(SkyText({SkyKind::kRain, Intensity::kLight, false}),
           std::string("Light Rain"));
  // In a joined phrase the intensity stands before the rain and not at the front of the text.
  QCOMPARE(SkyText({SkyKind::kThunderstormAndRain, Intensity::kHeavy, false}),
           std::string("Thunderstorms and Heavy Rain"));
  // Moderate is the unspoken intensity and adds no word; nearness goes at the end.
  QCOMPARE(SkyText({SkyKind::kSnowShowers, Intensity::kModerate, true}),
           std::string("Snow Showers Nearby"));
  // Cloud cover and fog have no intensity.
  QCOMPARE(SkyText({SkyKind::kFog, Intensity::kHeavy, false}),
           std::string("Fog"));
}

void SkyTextTest::nwsText_data() {
  QTest::addColumn<QString>("description");
  QTest::addColumn<QString>("text");
  QTest::addColumn<QString>("picture");
  // The rows also fix what is dropped. Wind words go ("Fair and Breezy" is "Clear"), and mist goes
  // when something falls ("Light Rain and Fog/Mist" is "Light Rain"), though "Fog/Mist" alone is
  // "Mist". "Windy" says nothing of the sky, so it gives no answer. Thunder with snow shows
  // "snow", not "bolt".
  const QList<std::array<const char*, 3>> rows = {
      {"Clear", "Clear", "sun"},
      {"Fair", "Clear", "sun"},
      {"Fair and Breezy", "Clear", "sun"},
      {"A Few Clouds", "Mostly Clear", "sun"},
      {"Partly Cloudy", "Partly Cloudy", "pcloudy"},
      {"Mostly Cloudy", "Mostly Cloudy", "mcloudy"},
      {"Mostly Cloudy and Windy", "Mostly Cloudy", "mcloudy"},
      {"Overcast", "Overcast", "mcloudy"},
      {"Cloudy", "Cloudy", "cloud"},
      {"Fog", "Fog", "mcloudy"},
      {"Fog/Mist", "Mist", "mist"},
      {"Freezing Fog", "Freezing Fog", "mcloudy"},
      {"Haze", "Haze", "haze"},
      {"Smoke", "Smoke and Haze", "haze"},
      {"Blowing Dust", "Dust and Haze", "haze"},
      {"Light Rain", "Light Rain", "rain"},
      {"Light Rain and Fog/Mist", "Light Rain", "rain"},
      {"Heavy Rain", "Heavy Rain", "rain"},
      {"Light Rain Showers", "Light Rain Showers", "rain"},
      {"Light Drizzle", "Light Drizzle", "mist"},
      {"Light Snow", "Light Snow", "snow"},
      {"Snow Fog/Mist", "Snow", "snow"},
      {"Blowing Snow", "Blowing Snow", "snow"},
      {"Light Rain and Snow", "Light Rain and Snow", "snow"},
      {"Light Freezing Rain", "Light Freezing Rain", "rain"},
      {"Ice Pellets", "Sleet (Frozen Rain)", "rain"},
      {"Thunderstorm", "Thunderstorm", "bolt"},
      {"Thunderstorm Heavy Rain and Fog/Mist", "Thunderstorms and Heavy Rain",
       "bolt"},
      {"Thunderstorm in Vicinity", "Thunderstorm Nearby", "bolt"},
      {"Thunderstorm Light Snow", "Light Thundersnow", "snow"},
      {"Hail", "Rain and Hail", "rain"},
      {"Funnel Cloud", "Funnel Cloud", "cloud"},
      {"Windy", "<none>", "<none>"},
      {"", "<none>", "<none>"},
  };
  for (const auto& [description, text, picture] : rows) {
    // The first character of an empty C string is its terminator, so the row with no description
    // gets a name that can be read in the test output.
    QTest::newRow(description[0] ? description : "empty")
        << description << text << picture;
  }
}

void SkyTextTest::nwsText() {
  QFETCH(QString, description);
  QFETCH(QString, text);
  QFETCH(QString, picture);
  const auto sky =
      zephlow::companion::bridge::SkyFromNwsText(description.toStdString());
  QCOMPARE(TextOf(sky), text);
  if (sky) QCOMPARE(PictureOf(SkyText(*sky)), picture);
}

void SkyTextTest::metarWeather_data() {
  QTest::addColumn<QString>("weather");
  // Chooses the function under test: false for SkyFromMetarWeather, true for
  // SkyFromMetarWeatherNearby. In the weather column a leading minus means light, a plus means
  // heavy, and no sign means moderate.
  QTest::addColumn<bool>("nearby_counts");
  QTest::addColumn<QString>("text");
  QTest::newRow("light rain") << "-RA" << false << "Light Rain";
  QTest::newRow("rain and mist") << "-RA BR" << false << "Light Rain";
  QTest::newRow("heavy thunderstorm")
      << "+TSRA" << false << "Thunderstorms and Heavy Rain";
  // The thunder stands in the second group and still wins, so the order of the groups in the
  // report does not decide.
  QTest::newRow("thunder before mist")
      << "BR -TSRA" << false << "Thunderstorms and Light Rain";
  QTest::newRow("mist") << "BR" << false << "Mist";
  QTest::newRow("fog") << "FG" << false << "Fog";
  QTest::newRow("shallow fog") << "MIFG" << false << "Fog";
  QTest::newRow("freezing fog") << "FZFG" << false << "Freezing Fog";
  // The blowing snow wins without "Light", since the minus belongs to the other group.
  QTest::newRow("blowing snow wins") << "-SN BLSN" << false << "Blowing Snow";
  QTest::newRow("rain and snow") << "RASN" << false << "Rain and Snow";
  QTest::newRow("freezing rain") << "-FZRA" << false << "Light Freezing Rain";
  QTest::newRow("drizzle") << "-DZ" << false << "Light Drizzle";
  QTest::newRow("showers") << "SHRA" << false << "Rain Showers";
  QTest::newRow("snow showers") << "-SHSN" << false << "Light Snow Showers";
  QTest::newRow("ice pellets") << "PL" << false << "Sleet (Frozen Rain)";
  QTest::newRow("hail") << "GR" << false << "Rain and Hail";
  QTest::newRow("thunder and hail")
      << "TSGR" << false << "Thunderstorms and Hail";
  QTest::newRow("haze") << "HZ" << false << "Haze";
  QTest::newRow("smoke") << "FU" << false << "Smoke and Haze";
  // Here the plus does not become "Heavy": with FC it makes the funnel cloud a tornado.
  QTest::newRow("tornado") << "+FC" << false << "Tornado (Funnel Cloud)";
  // Thunder nearby gives a text even when nearby weather is not asked for, unlike the showers in
  // the next two rows.
  QTest::newRow("thunder nearby") << "VCTS" << false << "Thunderstorm Nearby";
  QTest::newRow("showers nearby: the cover tells more")
      << "VCSH" << false << "<none>";
  // The same group as in the row above. Only the second function turns it into a text, so a caller
  // can look at the cloud cover first and come back to the showers if there is none.
  QTest::newRow("showers nearby, nothing else")
      << "VCSH" << true << "Rain Showers Nearby";
  QTest::newRow("recent rain is past") << "RERA" << false << "<none>";
  QTest::newRow("no weather") << "" << false << "<none>";
  QTest::newRow("not a weather group") << "XYZ 123" << false << "<none>";
}

void SkyTextTest::metarWeather() {
  QFETCH(QString, weather);
  QFETCH(bool, nearby_counts);
  QFETCH(QString, text);
  const std::string w = weather.toStdString();
  const auto sky =
      nearby_counts ? zephlow::companion::bridge::SkyFromMetarWeatherNearby(w)
                    : zephlow::companion::bridge::SkyFromMetarWeather(w);
  QCOMPARE(TextOf(sky), text);
  // The text check has already fixed the kind, so the picture can be taken from ExpectedPicture()
  // and the table needs no column for it.
  if (sky) QCOMPARE(PictureOf(SkyText(*sky)), ExpectedPicture(sky->kind));
}

void SkyTextTest::cloudAmounts_data() {
  QTest::addColumn<QStringList>("amounts");
  QTest::addColumn<QString>("text");
  QTest::addColumn<QString>("picture");
  QTest::newRow("few") << QStringList{"FEW"} << "Mostly Clear"
                       << "sun";
  QTest::newRow("scattered") << QStringList{"SCT"} << "Scattered Clouds"
                             << "scatter";
  QTest::newRow("broken") << QStringList{"BKN"} << "Mostly Cloudy"
                          << "mcloudy";
  QTest::newRow("overcast") << QStringList{"OVC"} << "Overcast"
                            << "mcloudy";
  // A vertical visibility is reported when the sky cannot be seen, and it counts as a full cover.
  QTest::newRow("vertical visibility") << QStringList{"VV"} << "Overcast"
                                       << "mcloudy";
  QTest::newRow("clear") << QStringList{"CLR"} << "Clear"
                         << "sun";
  QTest::newRow("CAVOK") << QStringList{"CAVOK"} << "Clear"
                         << "sun";
  // The fullest layer stands in the middle, so taking the first or the last amount would give
  // "Mostly Clear" or "Scattered Clouds" and fail.
  QTest::newRow("the fullest layer")
      << QStringList{"FEW", "BKN", "SCT"} << "Mostly Cloudy"
      << "mcloudy";
  QTest::newRow("unknown") << QStringList{"XX"} << "<none>"
                           << "<none>";
  // A report without layers must give no answer. Reading it as a clear sky would be a claim the
  // source never made.
  QTest::newRow("none") << QStringList{} << "<none>"
                        << "<none>";
}

void SkyTextTest::cloudAmounts() {
  QFETCH(QStringList, amounts);
  QFETCH(QString, text);
  QFETCH(QString, picture);
  std::vector<std::string> list;
  for (const QString& amount : amounts) list.push_back(amount.toStdString());
  const auto sky = zephlow::companion::bridge::SkyFromCloudAmounts(list);
  QCOMPARE(TextOf(sky), text);
  if (sky) QCOMPARE(PictureOf(SkyText(*sky)), picture);
}

void SkyTextTest::weatherCodes_data() {
  QTest::addColumn<int>("code");
  QTest::addColumn<QString>("picture");
  // The WMO groups as Open-Meteo documents them.
  const QList<QPair<int, const char*>> rows = {
      {0, "sun"},      {1, "sun"},      {2, "pcloudy"}, {3, "mcloudy"},
      {45, "mcloudy"}, {48, "mcloudy"}, {51, "mist"},   {55, "mist"},
      {56, "mist"},    {61, "rain"},    {65, "rain"},   {66, "rain"},
      {67, "rain"},    {71, "snow"},    {75, "snow"},   {77, "snow"},
      {80, "rain"},    {82, "rain"},    {85, "snow"},   {86, "snow"},
      {95, "bolt"},    {96, "bolt"},    {99, "bolt"},   {4, "<none>"},
      {100, "<none>"}, {-1, "<none>"}};
  // Only the picture is held for the codes, not the phrase. The last three rows are numbers
  // outside the groups: 4 lies in the gap between 3 and 45, 100 is past the end and -1 is below
  // the start. They must give no sky, not the nearest one.
  for (const auto& [code, picture] : rows) {
    QTest::newRow(qPrintable(QString::number(code))) << code << picture;
  }
}

void SkyTextTest::weatherCodes() {
  QFETCH(int, code);
  QFETCH(QString, picture);
  const auto sky = zephlow::companion::bridge::SkyFromWeatherCode(code);
  // Unlike the other tests, the missing sky goes through the same comparison, so a code that
  // wrongly gives a sky is caught here too.
  QCOMPARE(sky ? PictureOf(SkyText(*sky)) : QStringLiteral("<none>"), picture);
}

// Returns what qExec gives, which is zero only when no test failed, so the caller can add up
// several suites.
int RunSkyTextTest(int argc, char** argv) {
  SkyTextTest test;
  return QTest::qExec(&test, argc, argv);
}

#include "sky_text_test.moc"
